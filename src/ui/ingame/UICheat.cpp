/*
 * Hides the panel's unused children, then lets the run's data decide in Start whether the panel
 * stays. A click on the button is forwarded to the Board, which is looked up on first use and
 * kept.
 */
#include "ui/ingame/UICheat.h"

#include <array>
#include <string_view>

#include "board/Board.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIParts.h"

namespace crumble {
namespace {

// Children of the panel that have no use in this game; they stay hidden.
constexpr std::array<std::string_view, 7> kUnusedParts = {
    "TextResolution",   "ButtonShowNative",  "ButtonHideNative", "InputFieldWidth",
    "InputFieldHeight", "InputFieldXOffset", "InputFieldYOffset"};

}  // namespace

void UICheat::Awake() {
    btnPassGame = FindPart<Button>(transform(), "ButtonPassGame");
    if (btnPassGame) btnPassGame->onClick().AddListener(*this, [this] { OnPassGame(); });
}

void UICheat::Start() {
    for (std::string_view name : kUnusedParts) {
        if (Transform* part = transform().Find(name)) part->gameObject().SetActive(false);
    }
    const GameDataManager* data = GameDataManager::Instance();
    // A missing data manager counts as the switch being off, so the panel hides.
    useCheat = data != nullptr && data->useCheatUI;
    if (useCheat) return;
    if (btnPassGame) btnPassGame->gameObject().SetActive(false);
    gameObject().SetActive(false);
}

void UICheat::OnPassGame() {
    // Tested here as well because the method is public and can be called without the button.
    if (!useCheat) return;
    if (!board) board = GameObject::FindObjectOfType<Board>();
    if (board) board->OneKeyPassGame();
}

}  // namespace crumble
