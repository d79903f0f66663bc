/*
 * Wires one tool button's parts in Awake, settles its lock in Start, and afterwards redraws the
 * stock and the buy button when RefreshView is called. The lock image's own active flag is the
 * locked state, so Locked() can be relied on only once Start has run. Taps are passed to the one
 * Booster found in Awake, which receives the item itself or its tool type.
 */
#include "ui/ingame/UIBoosterItem.h"

#include "level/LevelLoader.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "ui/framework/UIParts.h"
#include "ui/ingame/Booster.h"

namespace crumble {
namespace {

bool TestScreen() {
    const GameDataManager* data = GameDataManager::Instance();
    return data && data->useTestScreen;
}

int LoadedLevel() {
    const LevelLoader* level = LevelLoader::Instance();
    // Without a loader the level counts as 1, which is below the opening level of all three tools.
    return level ? level->level : 1;
}

void Show(const Ref<Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

void Show(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void UIBoosterItem::ReadFields(UIBoosterItem& self, TemplateFields& fields) {
    int type = 0;
    if (fields.Read("boosterType", type)) {
        // A number outside the range is reported and boosterType keeps its value, so the cast sees
        // only the three tools.
        if (type >= static_cast<int>(BoosterType::SingleDestroy) &&
            type <= static_cast<int>(BoosterType::SameDestroy))
            self.boosterType = static_cast<BoosterType>(type);
        else
            fields.Error("boosterType", "expected 1 (hammer), 2 (bomb) or 3 (colour tool)");
    }
    fields.ReadRef("effect", self.effect);
}

int UIBoosterItem::UnlockLevel(BoosterType type) {
    switch (type) {
        case BoosterType::SingleDestroy:
            return kHammerLevel;
        case BoosterType::BombDestroy:
            return kBombLevel;
        case BoosterType::SameDestroy:
            return kSameLevel;
        case BoosterType::None:
            break;
    }
    return 1;
}

void UIBoosterItem::Awake() {
    boosterScript = GameObject::FindObjectOfType<Booster>(true);
    btnBoost = FindPart<Button>(transform(), "Content/ButtonBooster");
    btnBuy = FindPart<Button>(transform(), "Content/ButtonBuy");
    if (Transform* badge = transform().Find("Content/Button")) btn = &badge->gameObject();
    textAmount = FindPart<Text>(transform(), "Content/Button/Text");
    imageItem = FindPart<Image>(transform(), "Content/Image");
    imageLock = FindPart<Image>(transform(), "Content/ImageLock");
    // The effect and the buy button start hidden; Select and RefreshView bring them up later.
    if (effect) effect->SetActive(false);
    Show(btnBuy, false);
    if (btnBoost) btnBoost->onClick().AddListener(*this, [this] { OnBoost(); });
    if (btnBuy) btnBuy->onClick().AddListener(*this, [this] { OnBuy(); });
}

void UIBoosterItem::Start() {
    // The test screen applies no lock, and the parts stay as the template and Awake left them.
    if (TestScreen()) return;
    // The bomb opens at level 8, so on level 7 it is locked (7 < 8) and on level 8 it is not.
    const bool locked = LoadedLevel() < UnlockLevel(boosterType);
    Show(imageLock, locked);
    if (!locked) return;
    Show(imageItem, false);
    if (btn) btn->SetActive(false);
    Show(btnBuy, false);
}

bool UIBoosterItem::Locked() const {
    return imageLock && imageLock->gameObject().activeSelf();
}

void UIBoosterItem::OnBoost() {
    // The click sounds before the checks, so a refused tap is heard too.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundButtonClick();
    if (!boosterScript) return;
    // A locked tool takes no tap, except the one its own lesson asks for.
    if (Locked() && !boosterScript->inHelp) return;
    boosterScript->OnBoosterClick(*this);
}

void UIBoosterItem::OnBuy() {
    if (boosterScript) boosterScript->ShowBuyProps(boosterType);
}

void UIBoosterItem::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    amount = data ? data->GetBoosterItemAmount(boosterType) : 0;
    if (textAmount) textAmount->SetText(std::to_string(amount));
    // A locked item keeps its buy button hidden even with no stock, as Start left it.
    if (Locked()) return;
    Show(btnBuy, amount <= 0);
}

void UIBoosterItem::Select() {
    boosterOpened = true;
    if (effect) effect->SetActive(true);
}

void UIBoosterItem::Deselect() {
    boosterOpened = false;
    if (effect) effect->SetActive(false);
}

}  // namespace crumble
