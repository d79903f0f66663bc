/*
 * Prepares a level start: shows the level's number and targets, lets the player pick boosters, and
 * loads the play scene. Show takes its data from LevelLoader, so the level must be loaded there
 * beforehand. Picks collect in tempData.magicSelectList, and both start buttons pass the life
 * check before StartLevel reads the level number back from its label. OnClose begins the hiding
 * and leaves clean-up and destruction to the delayed DeactiveSelf.
 */
#include "ui/menus/UILevelInfo.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "level/LevelLoader.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/sys/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "services/InitScript.h"
#include "services/ResMgr.h"
#include "services/SpineManager.h"
#include "ui/framework/ExPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIParts.h"
#include "ui/menus/LoadingManager.h"
#include "ui/menus/UIBuyGameBeforeItem.h"

namespace crumble {

namespace {

constexpr Vector2 kBearTargetSize{45, 72};

void SetChildShown(const Transform& slot, std::string_view path, bool shown) {
    // The path may name a nested child, such as ImageNumber/Text; a slot without that child is
    // left as it is.
    if (Transform* child = slot.Find(path)) child->gameObject().SetActive(shown);
}

// The template's picture: the sprite of the first sprite renderer in it,
// read from the template itself so nothing of it wakes up.
std::shared_ptr<Sprite> TemplateSprite(const nlohmann::json& object) {
    if (const auto components = object.find("components"); components != object.end()) {
        for (const nlohmann::json& component : *components) {
            if (component.value("type", "") != "SpriteRenderer") continue;
            const auto sprite = component.find("sprite");
            // The first renderer settles this object: if it has no sprite name, neither later
            // components nor the object's children are tried.
            if (sprite == component.end() || !sprite->is_string()) return nullptr;
            return ResMgr::Load<Sprite>(sprite->get<std::string>());
        }
    }
    // The search goes depth first, and a child that yields no picture passes the turn to its next
    // sibling.
    if (const auto children = object.find("children"); children != object.end()) {
        for (const nlohmann::json& child : *children) {
            if (auto sprite = TemplateSprite(child)) return sprite;
        }
    }
    return nullptr;
}

// Every number other than 0 and 1 reads the rainbow stock, so a caller must reject the -1 of
// BoosterOfSlot first, as OnItemClick does.
int Stock(const GameDataManager& data, int booster) {
    switch (booster) {
        case 0:
            return data.GameBeforeItemColRowBreaker();
        case 1:
            return data.GameBeforeItemBombBreaker();
        default:
            return data.GameBeforeItemRainbow();
    }
}

}  // namespace

int UILevelInfo::BoosterOfSlot(std::string_view name) {
    const auto at = std::find(kSlotNames.begin(), kSlotNames.end(), name);
    // The position in kSlotNames is the booster number, so "ItemBomb" gives 1. Reordering the
    // names would tie the slots to other stocks.
    return at == kSlotNames.end() ? -1 : static_cast<int>(at - kSlotNames.begin());
}

int UILevelInfo::VideoBooster(int draw) {
    // Of 100 draws, 0 to 69 give booster 0, 70 to 89 give booster 1 and 90 to 99 give booster 2.
    if (draw < 70) return 0;
    return draw < 90 ? 1 : 2;
}

void UILevelInfo::Awake() {
    BaseUIPanel::Awake();
    BindCall("DeactiveSelf", &UILevelInfo::DeactiveSelf);
    // Has to come before the rest of Awake, which skips parts that are still empty: the buttons
    // would get no listeners and the counts no text.
    FindParts();
    if (btnPlay) btnPlay->onClick().AddListener(*this, [this] { OnPlay(); });
    if (btnWatchVideo) btnWatchVideo->onClick().AddListener(*this, [this] { OnWatchVideo(); });
    if (magicSelectContainer) {
        for (int i = 0; i < magicSelectContainer->childCount(); ++i) {
            GameObject& slot = magicSelectContainer->GetChild(i)->gameObject();
            if (auto* button = slot.GetComponent<Button>()) {
                // Each listener carries its own slot object, so one handler can tell from the
                // object's name which booster was clicked.
                button->onClick().AddListener(
                    *this, [this, go = Ref<GameObject>(&slot)] { OnItemClick(go.get()); });
            }
        }
    }
    PlaceVideoButton();
    RefreshView();
}

void UILevelInfo::FindParts() {
    // The paths below are relative to Content; without it all these references stay empty and the
    // code that uses them does nothing.
    Transform* body = transform().Find("Content");
    if (body == nullptr) return;
    content = body->gameObject().GetComponent<RectTransform>();
    textLevelNum = FindPart<Text>(*body, "Text");
    targetItemContainer = body->Find("TargetContainer");
    magicSelectContainer = body->Find("SpecialItemContainer");
    btnPlay = FindPart<Button>(*body, "ButtonPlay");
    btnWatchVideo = FindPart<Button>(*body, "ButtonAD");
    transNoAdPosition = body->Find("NoAdPosition");
    textColRowBreakerCount =
        FindPart<Text>(*body, "SpecialItemContainer/ItemColRow/ImageNumber/Text");
    textBombBreakerCount = FindPart<Text>(*body, "SpecialItemContainer/ItemBomb/ImageNumber/Text");
    textRainbowCount = FindPart<Text>(*body, "SpecialItemContainer/ItemSame/ImageNumber/Text");
    imagePlusColRow =
        FindPart<Image>(*body, "SpecialItemContainer/ItemColRow/ImageNumber/Image_Plus");
    imagePlusBomb = FindPart<Image>(*body, "SpecialItemContainer/ItemBomb/ImageNumber/Image_Plus");
    imagePlusRainbow =
        FindPart<Image>(*body, "SpecialItemContainer/ItemSame/ImageNumber/Image_Plus");
}

void UILevelInfo::PlaceVideoButton() {
    if (!btnWatchVideo) return;
    // Hidden first, so that the button appears only if there is a video and the game data allows
    // one at this position. Otherwise Play moves to the spare position.
    btnWatchVideo->gameObject().SetActive(false);
    const AndroidSDKManager* bridge = AndroidSDKManager::Instance();
    const GameDataManager* data = GameDataManager::Instance();
    if (bridge != nullptr && bridge->HasVideo() && data != nullptr &&
        data->CanShowVideo(VideoADPosition::LevelInfo)) {
        btnWatchVideo->gameObject().SetActive(true);
    } else if (btnPlay && transNoAdPosition) {
        btnPlay->transform().SetPosition(transNoAdPosition->position());
    }
}

void UILevelInfo::Start() {
    BaseUIPanel::Start();
    // Resets the run's choices before the player can pick; DeactiveSelf does the same on the way
    // out.
    if (GameDataManager* data = GameDataManager::Instance()) data->tempData.Reset();
    if (content) content->SetLocalScale(Vector3::zero());
}

void UILevelInfo::RefreshView() {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr) return;
    // Both arrays follow the booster numbers that Stock takes, so their order must match it.
    const std::array<Ref<Text>, 3> counts = {textColRowBreakerCount, textBombBreakerCount,
                                             textRainbowCount};
    const std::array<Ref<Image>, 3> pluses = {imagePlusColRow, imagePlusBomb, imagePlusRainbow};
    for (int booster = 0; booster < 3; ++booster) {
        const int stock = Stock(*data, booster);
        if (counts[booster]) counts[booster]->SetText(std::to_string(stock));
        // The plus marks an empty stock, the same condition under which OnItemClick opens the
        // purchase pop-up instead of picking.
        if (pluses[booster]) pluses[booster]->gameObject().SetActive(stock <= 0);
    }
}

void UILevelInfo::Show() {
    gameObject().SetActive(true);
    const LevelLoader* model = LevelLoader::Instance();
    // StartLevel parses this label to learn which level to run, so it must hold the bare number
    // with no words before it.
    if (model != nullptr && textLevelNum) textLevelNum->SetText(std::to_string(model->level));
    ShowTargets();
    UnlockSlots();
    if (auto* panel = GetComponent<ExPanel>()) panel->Show();
}

void UILevelInfo::ShowTargets() {
    const LevelLoader* model = LevelLoader::Instance();
    if (!targetItemTemplate || !targetItemContainer || model == nullptr) return;
    // The template is active while it is copied and switched off again after the loop, so that
    // only the copies remain on show.
    targetItemTemplate->SetActive(true);
    for (const auto& target : model->gameTargetData) {
        GameObject* cell = GameObject::Instantiate(*targetItemTemplate, targetItemContainer.get());
        if (auto* picture = FindPart<Image>(cell->transform(), "Image")) {
            // The target's asset is loaded as a template and only its JSON is read for a picture;
            // no object is created from it.
            if (const auto prefab = ResMgr::Load<ObjectTemplate>(target->spritePath)) {
                picture->SetSprite(TemplateSprite(prefab->json()));
            }
            if (target->type == GameTargetType::Bear) {
                if (auto* rect = picture->gameObject().GetComponent<RectTransform>()) {
                    rect->SetSizeDelta(kBearTargetSize);
                }
            }
        }
        if (auto* amount = FindPart<Text>(cell->transform(), "Text")) {
            amount->SetText(std::to_string(target->amount));
        }
        // Kept so that DeactiveSelf can destroy the cells.
        targetItemGOList.emplace_back(cell);
    }
    targetItemTemplate->SetActive(false);
}

void UILevelInfo::UnlockSlots() {
    const LevelLoader* model = LevelLoader::Instance();
    if (!magicSelectContainer || model == nullptr) return;
    const auto& allowed = model->magicSelectList;
    for (int i = 0; i < magicSelectContainer->childCount(); ++i) {
        // The list holds child positions: at level 20 with a list of {0} only the first slot
        // opens, while from level 35 on all do. Since clicks go by name instead, the slots' order
        // in the container should follow kSlotNames.
        const bool open = model->level >= kAllSlotsLevel ||
                          std::find(allowed.begin(), allowed.end(), i) != allowed.end();
        // A closed slot is left untouched, so the locked look has to be in place already.
        if (!open) continue;
        const Transform& slot = *magicSelectContainer->GetChild(i);
        SetChildShown(slot, "ImageItem", true);
        SetChildShown(slot, "ImageNumber", true);
        SetChildShown(slot, "ImageLock", false);
    }
}

UIBuyGameBeforeItem* UILevelInfo::BuyGameBeforeItem() const {
    UIManager* panels = UIManager::Instance();
    if (panels == nullptr) return nullptr;
    GameObject* popup = panels->GetPanel(UIType::BuyBeforeItem);
    // A panel that already exists is reused; a new one is opened only when there is none.
    if (popup == nullptr) popup = panels->ShowAndGetPanel(UIType::BuyBeforeItem);
    return popup == nullptr ? nullptr : popup->GetComponent<UIBuyGameBeforeItem>();
}

void UILevelInfo::OnItemClick(GameObject* go) {
    if (go == nullptr) return;
    const int booster = BoosterOfSlot(go->name());
    GameDataManager* data = GameDataManager::Instance();
    if (booster < 0 || data == nullptr) return;
    // Without stock the click leads to the purchase pop-up and leaves the choice list alone.
    if (Stock(*data, booster) <= 0) {
        if (UIBuyGameBeforeItem* popup = BuyGameBeforeItem()) popup->Show(booster);
        if (booster == 0) {
            if (UIManager* panels = UIManager::Instance())
                panels->HidePanel(UIType::LevelInfo, true);
        }
        return;
    }
    // A click toggles the booster: clicking 1 and then 2 gives {1, 2}, and clicking 1 again leaves
    // {2}. The stock is not reduced here.
    auto& chosen = data->tempData.magicSelectList;
    const auto at = std::find(chosen.begin(), chosen.end(), booster);
    const bool picked = at == chosen.end();
    if (picked) {
        chosen.push_back(booster);
    } else {
        chosen.erase(at);
    }
    // The tick and the count share one place, so exactly one of them is shown.
    SetChildShown(go->transform(), "ImageNumber/Text", !picked);
    SetChildShown(go->transform(), "ImageNumber/ImageGou", picked);
}

bool UILevelInfo::HasLifeToPlay() const {
    const GameDataManager* data = GameDataManager::Instance();
    // Only a known life count of 0 without infinite life blocks the start; missing game data lets
    // the player through.
    if (InitScript::IsInfiniteLife() || data == nullptr || data->LifeAmount() != 0) return true;
    if (UIManager* panels = UIManager::Instance()) panels->ShowPanel(UIType::BuyLife);
    return false;
}

void UILevelInfo::OnPlay() {
    if (HasLifeToPlay()) StartLevel();
}

void UILevelInfo::OnWatchVideo() {
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance()) {
        (void)bridge->RequestRewardedVideo(kVideoTag);
    }
    // Comes before the gift, so a start refused for want of a life leaves both lists unchanged.
    if (!HasLifeToPlay()) return;
    if (GameDataManager* data = GameDataManager::Instance()) {
        // With a pick of {1} and a draw of 95, the choice list becomes {1, 2} and the free list
        // gains 2.
        const int booster = VideoBooster(Random::Global().Range(0, 100));
        data->tempData.magicSelectList.push_back(booster);
        // A gift: the level places it without taking it from the stock.
        data->tempData.freeMagicList.push_back(booster);
    }
    StartLevel();
}

void UILevelInfo::StartLevel() {
    if (!textLevelNum) return;
    const std::string& digits = textLevelNum->text();
    int level = 0;
    // An empty or non-numeric label ends the start here, before Play is disabled, so the button
    // stays usable.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), level).ec != std::errc{}) {
        return;
    }
    if (btnPlay) btnPlay->SetInteractable(false);
    if (AndroidSDKManager* bridge = AndroidSDKManager::Instance())
        bridge->AnalyticsLevelStart(level);
    if (GameDataManager* data = GameDataManager::Instance()) data->lastPlayedLevelNumber = level;
    if (SpineManager* spines = SpineManager::Instance()) spines->RecircleAllUsingSpineObject();
    (void)LoadingManager::Instance().LoadScene("Play", [](const std::string&) {});
}

void UILevelInfo::OnClose() {
    if (UIManager* panels = UIManager::Instance()) panels->HidePanel(UIType::LevelInfo, false);
    // The object has to stay active while it is being hidden, so switching it off and destroying
    // it waits half a second.
    Invoke("DeactiveSelf", kDeactivateDelay);
    if (auto* panel = GetComponent<ExPanel>()) panel->Hide();
    // Closed from within the play scene, the panel has no map behind it, so the map scene is
    // loaded.
    if (SceneManager::ActiveSceneName() == "Play") {
        (void)LoadingManager::Instance().LoadScene("LevelSelect", [](const std::string&) {});
    }
}

void UILevelInfo::DeactiveSelf() {
    gameObject().SetActive(false);
    for (const Ref<GameObject>& cell : targetItemGOList) {
        if (cell) GameObject::Destroy(cell.get());
    }
    targetItemGOList.clear();
    if (magicSelectContainer) {
        // Puts every slot back to locked and unpicked, undoing what UnlockSlots and OnItemClick
        // changed.
        for (int i = 0; i < magicSelectContainer->childCount(); ++i) {
            const Transform& slot = *magicSelectContainer->GetChild(i);
            SetChildShown(slot, "ImageLock", true);
            SetChildShown(slot, "ImageItem", false);
            SetChildShown(slot, "ImageNumber", false);
            SetChildShown(slot, "ImageNumber/Text", true);
            SetChildShown(slot, "ImageNumber/ImageGou", false);
        }
    }
    if (GameDataManager* data = GameDataManager::Instance()) data->tempData.Reset();
    // Comes last, since the steps above still work through this object and its children.
    GameObject::Destroy(&gameObject());
}

}  // namespace crumble
