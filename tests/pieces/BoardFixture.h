#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "level/LevelLoader.h"
#include "pieces/BoardPicture.h"
#include "pieces/Item.h"
#include "pieces/Node.h"
#include "pieces/PieceComponents.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Random.h"
#include "services/ServiceComponents.h"
#include "support/FramesUntil.h"
#include "support/LogCapture.h"

namespace crumble::test {

// A headless app over the shipped resources with a level model; Build draws a
// board picture into the model and builds a real board from it on the first
// frame, as the play scene does.
class BoardFixture : public ::testing::Test {
protected:
    BoardFixture() {
        static const bool registered = [] {
            RegisterPieceComponents();
            RegisterServiceComponents();  // effects hand themselves back to their pools
            return true;
        }();
        (void)registered;
        app_.emplace(App::HeadlessSettings());
        level_ = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        Random::Global().Seed(7);
    }

    LevelLoader& level() { return *level_; }
    App& app() { return *app_; }

    // Fills the model from the picture; `shape` may change it before the build.
    template <class Shape>
    Board& Build(const std::vector<std::string>& rows, int colours, Shape shape) {
        BoardPicture::Fill(*level_, rows, colours);
        shape(*level_);
        board_ = GameObject::Create(std::string(Board::kBoardObjectName))->AddComponent<Board>();
        app_->Frame();
        return *board_;
    }
    Board& Build(const std::vector<std::string>& rows, int colours = 6) {
        return Build(rows, colours, [](LevelLoader&) {});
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
    std::optional<App> app_;
    LevelLoader* level_ = nullptr;
    Board* board_ = nullptr;
};

}  // namespace crumble::test
