#pragma once

#include <cmath>
#include <memory>
#include <optional>

#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"
#include "platform/ui/Text.h"
#include "services/GameData.h"
#include "services/GameDataManager.h"
#include "ui/ingame/UITop.h"
#include "ui/ingame/UIWin.h"

namespace crumble::test {

// The play scene with the helpers a won level needs: time in frames, the win
// panel, and the player record as the save file holds it.
class WinFixture : public PlayFixture {
protected:
    static int FramesOf(double seconds) {
        return static_cast<int>(std::lround(seconds * App::kFramesPerSecond));
    }
    void Seconds(double seconds) { Frames(FramesOf(seconds)); }

    // A level target already met: the level is complete.
    static void MetTarget(LevelLoader& level) {
        level.gameTargetData.push_back(
            std::make_unique<GameTarget>(GameTargetType::Cookie, 5, 0, ""));
    }

    static GameDataManager& player() { return *GameDataManager::Instance(); }
    UIWin* win() { return board().winUI.get(); }
    bool WinShowing() {
        UIWin* panel = win();
        return panel != nullptr && panel->gameObject().activeInHierarchy();
    }

    // A top bar with its coin label, for a play screen that has none of its own.
    UITop& TopBar() {
        if (!board().topUI) {
            GameObject* bar = GameObject::Create("TopBar");
            GameObject* label = GameObject::Create("TextCoin");
            label->transform().SetParent(&bar->transform());
            auto* top = bar->AddComponent<UITop>();
            top->textCoin = label->AddComponent<Text>();
            board().topUI = top;
        }
        return *board().topUI;
    }

    // The record read back from the save file by a fresh player-data service,
    // after the running one has gone (it writes nothing more).
    GameData SavedRecord() {
        GameObject::DestroyImmediate(&player().gameObject());
        Settings settings = App::HeadlessSettings();
        settings.dataDir = data().path().string();
        auto setup = GameDataManager::SetupFrom(settings);
        EXPECT_TRUE(setup.ok());
        GameObject* reader = GameObject::Create("SavedRecord");
        return reader->AddComponent<GameDataManager>(std::move(setup).value())->gameData;
    }
};

}  // namespace crumble::test
