/*
 * Drives one level button of the map: it locks the button by the player's progress, shows the
 * stars earned, and on a click loads the level and opens its info panel. Set must run before
 * Start, which turns the stored lock and star count into visible pictures. A UI_Refresh message
 * later recomputes the lock and the open look through RefreshView, until OnDestroy removes the
 * listener.
 */
#include "ui/menus/UILevelItem3.h"

#include <charconv>
#include <string>

#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "services/MessageEvents.h"
#include "services/UIType.h"
#include "ui/framework/UIManager.h"

namespace crumble {

namespace {

template <class T>
T* Child(const Transform& parent, std::string_view name) {
    Transform* child = parent.Find(name);
    return child == nullptr ? nullptr : child->gameObject().GetComponent<T>();
}

int Progress() {
    const GameDataManager* data = GameDataManager::Instance();
    // Without game data the progress counts as 1, so only the first level is open.
    return data == nullptr ? 1 : data->LevelProgress();
}

}  // namespace

void UILevelItem3::Awake() {
    FindParts();
}

void UILevelItem3::FindParts() {
    // References that are already set are kept, so both Awake and Set can call this, in either
    // order.
    if (!imageLevelOpen) imageLevelOpen = Child<Image>(transform(), "Image");
    if (!txtLevel) txtLevel = Child<Text>(transform(), "Text");
    if (!imageStar1) imageStar1 = Child<Image>(transform(), "ImageStar1");
    if (!imageStar2) imageStar2 = Child<Image>(transform(), "ImageStar2");
    if (!imageStar3) imageStar3 = Child<Image>(transform(), "ImageStar3");
    for (std::size_t slot = 0; slot < imageLevelStarBGs.size(); ++slot) {
        if (!imageLevelStarBGs[slot]) {
            imageLevelStarBGs[slot] =
                Child<Image>(transform(), "ImageStarBG" + std::to_string(slot + 1));
        }
    }
}

void UILevelItem3::Set(int levelNumber) {
    FindParts();
    if (txtLevel) txtLevel->SetText(std::to_string(levelNumber));
    level = levelNumber;
    // With a progress of 5, level 5 is open and level 6 is locked.
    if (Progress() < level) {
        if (Button* button = GetComponent<Button>()) button->SetInteractable(false);
        ShowOpenLook(false);
        isLock = true;
    }
    const GameDataManager* data = GameDataManager::Instance();
    // Without a star list the count stays as it was.
    if (data == nullptr || !data->LevelStarList() || data->LevelStarList()->empty()) return;
    const std::vector<int>& stars = *data->LevelStarList();
    // A list shorter than the map (an old save) reads as no stars there.
    star = level >= 1 && level <= static_cast<int>(stars.size()) ? stars[level - 1] : 0;
}

void UILevelItem3::Start() {
    // All stars go off first and are then switched on by count, so 2 stars leave the third one
    // hidden.
    for (const Ref<Image>& image : {imageStar1, imageStar2, imageStar3}) {
        if (image) image->gameObject().SetActive(false);
    }
    if (Button* button = GetComponent<Button>()) {
        button->onClick().AddListener(*this, [this] { OnClick(); });
    }
    refresh_ =
        MessageCenter::AddListener(MessageEvents::UI_Refresh, *this, [this] { RefreshView(); });
    // The star backgrounds stay only on an open level with at least one star.
    if (isLock || star == 0) {
        for (const Ref<Image>& slot : imageLevelStarBGs) {
            if (slot) slot->gameObject().SetActive(false);
        }
    }
    // Leaves only after the listeners are added, so a locked item still hears the refresh that may
    // open it.
    if (isLock) return;
    if (imageStar1 && star >= 1) imageStar1->gameObject().SetActive(true);
    if (imageStar2 && star >= 2) imageStar2->gameObject().SetActive(true);
    if (imageStar3 && star >= 3) imageStar3->gameObject().SetActive(true);
}

void UILevelItem3::OnDestroy() {
    if (refresh_ != 0) MessageCenter::RemoveListener(MessageEvents::UI_Refresh, refresh_);
    // Zero stands for no listener, so a second call would remove nothing.
    refresh_ = 0;
}

void UILevelItem3::RefreshView() {
    isLock = Progress() < level;
    ShowOpenLook(!isLock);
}

void UILevelItem3::ShowOpenLook(bool shown) {
    if (imageLevelOpen) imageLevelOpen->gameObject().SetActive(shown);
    if (txtLevel) txtLevel->gameObject().SetActive(shown);
}

void UILevelItem3::OnClick() {
    if (isLock || !txtLevel) return;
    int shown = 0;
    // The level to open comes from the label, so the text written by Set must stay a plain number.
    const std::string& digits = txtLevel->text();
    if (std::from_chars(digits.data(), digits.data() + digits.size(), shown).ec != std::errc{})
        return;
    OpenLevelInfo(shown);
}

void UILevelItem3::OpenLevelInfo(int levelNumber) {
    UIManager* panels = UIManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    if (panels == nullptr || data == nullptr) return;
    // Checked before loading, so a player without a life gets the life shop and LevelLoader keeps
    // its current level.
    if (!InitScript::IsInfiniteLife() && data->LifeAmount() == 0) {
        panels->ShowPanel(UIType::BuyLife);
        return;
    }
    LevelLoader* model = LevelLoader::Instance();
    if (model == nullptr) return;
    // Must succeed before the panel opens, because UILevelInfo::Show reads the number, targets and
    // allowed boosters from LevelLoader. A failure is logged and the map stays as it is.
    if (const Status loaded = model->LoadLevel(levelNumber); !loaded) {
        Log::Error("level map: level ", levelNumber, " cannot be opened: ", loaded.error());
        return;
    }
    panels->ShowPanel(UIType::LevelInfo);
}

}  // namespace crumble
