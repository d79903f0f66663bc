#pragma once

#include <memory>

#include "ingame/PlayFixture.h"
#include "level/GameTarget.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Configure.h"
#include "services/GameDataManager.h"
#include "ui/ingame/UIFailed.h"
#include "ui/ingame/UIOutOfMove.h"

namespace crumble::test {

// The play scene with the continue offer and the fail panel, and the player's
// coins and lives at hand.
class OutOfMoveFixture : public PlayFixture {
protected:
    // Frames from a report to the offer's opening (2.5 s), and one more.
    static constexpr int kOpenFrames = 151;
    // Frames of the closing slide, with room to spare.
    static constexpr int kCloseFrames = 45;
    // No line of three, so a resumed board settles at once, and one move
    // (the top row's 2 with the 1 beside it), so it is never reshuffled.
    inline static const std::vector<std::string> kStill = {"1 1 2 1", "3 4 3 4", "4 3 4 3",
                                                           "2 5 5 2"};

    // The still board with a target no move can meet, so a resumed level
    // stays undecided.
    Board& PlayOpen() {
        return Play(kStill, 6, [](LevelLoader& model) {
            model.gameTargetData.push_back(std::make_unique<GameTarget>(
                GameTargetType::Cookie, 5, 30, std::string(Configure::Cookie5)));
        });
    }

    UIOutOfMove& offer() { return *board().outofmoveUI; }
    UIFailed& failed() { return *board().failedUI; }
    GameDataManager& data() { return *GameDataManager::Instance(); }
    bool OfferOpen() { return offer().gameObject().activeSelf(); }
    bool FailShown() { return failed().gameObject().activeSelf(); }
    std::string PriceShown() { return offer().textPirce->text(); }

    // A level failed by running out of moves (or seconds), its offer reported
    // and open.
    void FailOnMoves() {
        board().state = GameState::GameFailed;
        board().stopTimer = true;
        board().moveLeft = 0;
        offer().Show();
        Frames(kOpenFrames);
    }
    void Buy() {
        offer().OnBuy();
        Frames(6 + kCloseFrames);
    }
    void Decline() {
        offer().OnClose();
        Frames(kCloseFrames);
    }
};

}  // namespace crumble::test
