#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "game/CoreServices.h"
#include "game/PlayScene.h"
#include "level/LevelLoader.h"
#include "pieces/BoardPicture.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Random.h"
#include "support/FramesUntil.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace crumble::test {

// The whole play scene, headless, as a level opens in the game: the services
// on a data folder of the test's own, the level model drawn from a board
// picture (or a shipped level), then the board with every bar and panel of the
// play screen, built on the first frame.
class PlayFixture : public ::testing::Test {
protected:
    PlayFixture() {
        Settings settings = App::HeadlessSettings();
        settings.dataDir = data_.path().string();
        app_.emplace(settings);
        services_.emplace(settings);
        PlayScene::Register();
        Random::Global().Seed(7);
    }
    ~PlayFixture() override {
        services_.reset();
        app_.reset();
    }

    LevelLoader& level() { return *LevelLoader::Instance(); }
    App& app() { return *app_; }
    const TempFolder& data() const { return data_; }

    // Fills the model from the picture; `shape` may change it (moves, targets,
    // a timed level) before the scene is built and its first frame runs.
    template <class Shape>
    Board& Play(const std::vector<std::string>& rows, int colours, Shape shape) {
        BoardPicture::Fill(level(), rows, colours);
        shape(level());
        return Open();
    }
    Board& Play(const std::vector<std::string>& rows, int colours = 6) {
        return Play(rows, colours, [](LevelLoader&) {});
    }
    // A shipped level, by number.
    Board& PlayLevel(int number) {
        EXPECT_TRUE(level().LoadLevel(number).ok());
        return Open();
    }

    Board& board() { return *board_; }
    void Frames(int count) { app_->RunFrames(count); }
    // Runs frames until `done` holds, at most `limit`; the frames it took, or
    // -1 when it never held.
    template <class Done>
    int FramesUntil(Done done, int limit = 60 * App::kFramesPerSecond) {
        return test::FramesUntil(*app_, done, limit);
    }
    Node& Cell(int i, int j) { return *board_->GetNode(i, j); }
    Item* Piece(int i, int j) { return Cell(i, j).item.get(); }

    LogCapture log;

private:
    Board& Open() {
        PlayScene::Build();
        board_ = GameObject::FindObjectOfType<Board>();
        app_->Frame();
        return *board_;
    }

    TempFolder data_;
    std::optional<App> app_;
    std::optional<CoreServices> services_;
    Board* board_ = nullptr;
};

}  // namespace crumble::test
