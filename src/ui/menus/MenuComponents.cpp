/*
 * Ties component names used in object templates to C++ types and to the functions that fill them
 * from template data. RegisterMenuComponents is the way in; it registers the map and start screen
 * components and then calls RegisterMetaPanels for the rest. A reader receives the component and
 * its TemplateFields, copies references, assets and plain values into public members, and reports
 * bad data through fields.Error instead of stopping. Lists, which the simple Read calls do not
 * cover, are taken from the raw JSON, mostly by way of ReadKindPictures.
 */
#include "ui/menus/MenuComponents.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/ResMgr.h"
#include "ui/framework/ExToggle.h"
#include "ui/menus/LevelSelectSceneController.h"
#include "ui/menus/UIBarLife.h"
#include "ui/menus/UIBottomLevelSelect.h"
#include "ui/menus/UIBuyGameBeforeItem.h"
#include "ui/menus/UILevelInfo.h"
#include "ui/menus/UILevelItem3.h"
#include "ui/menus/UISelectLevel.h"
#include "ui/menus/UISplash.h"
#include "ui/menus/UITopLevelSelect.h"
// The shop, reward, chest and leaderboard panels.
#include "ui/menus/UIBuyLife.h"
#include "ui/menus/UIBuyProps.h"
#include "ui/menus/UIChest.h"
#include "ui/menus/UIDailyReward.h"
#include "ui/menus/UIDailyRewardItem.h"
#include "ui/menus/UIGetProps.h"
#include "ui/menus/UIGiftboxTip.h"
#include "ui/menus/UIMenuKeys.h"
#include "ui/menus/UIQuitGame.h"
#include "ui/menus/UIRank.h"
#include "ui/menus/UIRankItem.h"
#include "ui/menus/UIStore.h"
#include "ui/menus/UIStoreItem.h"
#include "ui/menus/UIVideoReward.h"

namespace crumble {

namespace {

// "btnStart", "loadBar", "progressBar": paths below the start screen's object.
void ReadSplash(UISplash& splash, TemplateFields& fields) {
    // The key matches the member's name here, but it is the string that templates depend on:
    // renaming the member is free, while changing the key means changing the templates too.
    fields.ReadRef("btnStart", splash.btnStart);
    fields.ReadRef("loadBar", splash.loadBar);
    fields.ReadRef("progressBar", splash.progressBar);
}

// "gameLevelItemPrefab" (a template path), "gameLevelItemContainer",
// "scrollRectLevelGroup", "txtCointCount", "btnBuyLife" (object paths).
void ReadSelectLevel(UISelectLevel& road, TemplateFields& fields) {
    std::string prefab;
    // The template is loaded only when Read reports a value. A path that does not load is logged,
    // and the object references below are still read.
    if (fields.Read("gameLevelItemPrefab", prefab)) {
        road.gameLevelItemPrefab = ResMgr::Load<ObjectTemplate>(prefab);
        if (!road.gameLevelItemPrefab) fields.Error("gameLevelItemPrefab", "no such template");
    }
    fields.ReadRef("gameLevelItemContainer", road.gameLevelItemContainer);
    fields.ReadRef("scrollRectLevelGroup", road.scrollRectLevelGroup);
    fields.ReadRef("txtCointCount", road.txtCointCount);
    fields.ReadRef("btnBuyLife", road.btnBuyLife);
}

// "toggle0" (the shop), "toggle1" (the map), "toggle2" (the leaderboard): object paths.
void ReadBottomLevelSelect(UIBottomLevelSelect& bar, TemplateFields& fields) {
    // The index is the tab's number, so the order of these three lines decides which toggle acts
    // as which tab.
    fields.ReadRef("toggle0", bar.toggles[0]);
    fields.ReadRef("toggle1", bar.toggles[1]);
    fields.ReadRef("toggle2", bar.toggles[2]);
}

// "textLife", "textTimer": object paths.
void ReadBarLife(UIBarLife& bar, TemplateFields& fields) {
    fields.ReadRef("textLife", bar.textLife);
    fields.ReadRef("textTimer", bar.textTimer);
}

// "targetItemTemplate": the object path of the target cell that is copied per target.
void ReadLevelInfo(UILevelInfo& panel, TemplateFields& fields) {
    fields.ReadRef("targetItemTemplate", panel.targetItemTemplate);
}

// "PropSprites": three sprite paths, by booster number.
void ReadBuyGameBeforeItem(UIBuyGameBeforeItem& panel, TemplateFields& fields) {
    const nlohmann::json& json = fields.raw();
    const auto sprites = json.find("PropSprites");
    // The key is optional: without it the panel keeps the sprites it has and nothing is logged.
    if (sprites == json.end()) return;
    // The list is taken whole or not at all. With two paths for three slots, for example, none is
    // loaded, because the position in the list is what assigns a sprite to a booster.
    if (!sprites->is_array() || sprites->size() != panel.PropSprites.size()) {
        fields.Error("PropSprites", "expected three sprite paths");
        return;
    }
    for (std::size_t i = 0; i < panel.PropSprites.size(); ++i) {
        const nlohmann::json& path = (*sprites)[i];
        // An entry that is not a string is skipped here and leaves its slot as it was; the check
        // below then logs it if the slot is empty. One bad entry does not stop the others.
        if (path.is_string())
            panel.PropSprites[i] = Resources::Load<Sprite>(path.get<std::string>());
        if (!panel.PropSprites[i]) fields.Error("PropSprites", "a sprite did not load");
    }
}

// --- the shop, reward, chest and leaderboard panels ---

// A sprite path of a list entry; logs and gives none when it does not load.
std::shared_ptr<Sprite> EntrySprite(const nlohmann::json& path, TemplateFields& fields,
                                    std::string_view key) {
    // Also catches an entry without the sprite key, which ReadKindPictures passes on as a JSON
    // null.
    if (!path.is_string()) {
        fields.Error(key, "an entry's sprite is not a path");
        return nullptr;
    }
    auto sprite = Resources::Load<Sprite>(path.get<std::string>());
    if (!sprite) fields.Error(key, "a sprite did not load");
    return sprite;
}

// A list at `key` of entries {kindKey: a kind's number 0..last, spriteKey: a
// sprite path}; `add` takes each entry's kind and picture. Bad entries are logged.
template <class Kind, class Add>
void ReadKindPictures(TemplateFields& fields, std::string_view key, std::string_view kindKey,
                      std::string_view spriteKey, int last, Add add) {
    const nlohmann::json& json = fields.raw();
    const auto entries = json.find(key);
    // A missing list is allowed and silent; a value of another type under the key is logged.
    if (entries == json.end()) return;
    if (!entries->is_array()) return fields.Error(key, "expected a list");
    for (const nlohmann::json& entry : *entries) {
        // find is asked only of objects. For anything else the iterator is set to end(), so the
        // first test below rejects the entry before kind is dereferenced.
        const auto kind = entry.is_object() ? entry.find(kindKey) : entry.end();
        // The order of the tests matters: presence, then integer type, then range. With last = 7,
        // kinds 0 and 7 pass, while 8, -1, 2.0 and "2" are logged and skipped. The range check is
        // what makes the cast to Kind below hold a number the caller allowed.
        if (kind == entry.end() || !kind->is_number_integer() || kind->get<int>() < 0 ||
            kind->get<int>() > last) {
            fields.Error(key, "an entry needs a \"" + std::string(kindKey) + "\" of 0.." +
                                  std::to_string(last));
            continue;
        }
        // An entry with a good kind but a missing or broken sprite is still added, with a null
        // picture, so users of the list must test the pointer.
        add(static_cast<Kind>(kind->get<int>()),
            EntrySprite(entry.value(spriteKey, nlohmann::json()), fields, key));
    }
}

// "videoRewardItems": [{"type": kind number, "sprite": path}].
void ReadVideoReward(UIVideoReward& panel, TemplateFields& fields) {
    // The 7 is the highest VideoRewardType number accepted and has to follow the enum when kinds
    // are added; a higher kind would be logged and dropped.
    ReadKindPictures<VideoRewardType>(
        fields, "videoRewardItems", "type", "sprite", 7,
        [&panel](VideoRewardType type, std::shared_ptr<Sprite> sprite) {
            // Appends in template order without clearing first or looking for duplicates, so
            // reading the same fields into one panel twice would double the list.
            panel.videoRewardItems.push_back({type, std::move(sprite)});
        });
}

// "propStructs": [{"propType": kind number, "propImage": path}]; the gift box's
// pictures "giftBlue", "giftBlueOpen", "giftRed", "giftRedOpen".
void ReadGetProps(UIGetProps& panel, TemplateFields& fields) {
    // Each skin is a closed and opened pair, and the four keys are read independently of each
    // other and of the list below.
    fields.ReadAsset("giftBlue", panel.skinBlue.closed);
    fields.ReadAsset("giftBlueOpen", panel.skinBlue.opened);
    fields.ReadAsset("giftRed", panel.skinRed.closed);
    fields.ReadAsset("giftRedOpen", panel.skinRed.opened);
    // Accepts prop kinds 0 to 10, eleven in all; the bound must grow with UIGetProps::PropType.
    ReadKindPictures<UIGetProps::PropType>(
        fields, "propStructs", "propType", "propImage", 10,
        [&panel](UIGetProps::PropType kind, std::shared_ptr<Sprite> image) {
            panel.propStructs.push_back({kind, std::move(image)});
        });
}

// "imageHeads": the avatar pictures' paths.
void ReadRankItem(UIRankItem& row, TemplateFields& fields) {
    const nlohmann::json& json = fields.raw();
    const auto heads = json.find("imageHeads");
    if (heads == json.end()) return;
    if (!heads->is_array()) return fields.Error("imageHeads", "expected a list of sprite paths");
    for (const nlohmann::json& path : *heads) {
        // Unlike the kind lists, a picture that fails is left out, so the later ones move up. Of
        // three paths with the second broken, imageHeads ends with two pictures and the third
        // path's picture at index 1. Code that picks a head by number must check the list's size.
        if (auto sprite = EntrySprite(path, fields, "imageHeads"))
            row.imageHeads.push_back(std::move(sprite));
    }
}

void ReadStoreItem(UIStoreItem& row, TemplateFields& fields) {
    // Plain text copied as it stands; the reader does not check that the name matches an item.
    fields.Read("itemName", row.itemName);
}

// "button", "textButtonContent": object paths.
void ReadBuyLife(UIBuyLife& panel, TemplateFields& fields) {
    fields.ReadRef("button", panel.button);
    fields.ReadRef("textButtonContent", panel.textButtonContent);
}

// The three tools' pictures; "imageBooster", "textMagicPrice": object paths.
void ReadBuyProps(UIBuyProps& popup, TemplateFields& fields) {
    // One picture per tool, stored on the popup, while imageBooster is a reference to an object in
    // the template.
    fields.ReadAsset("spriteSingleBooster", popup.spriteSingleBooster);
    fields.ReadAsset("spriteBombBooster", popup.spriteBombBooster);
    fields.ReadAsset("spriteSameBooster", popup.spriteSameBooster);
    fields.ReadRef("imageBooster", popup.imageBooster);
    fields.ReadRef("textMagicPrice", popup.textMagicPrice);
}

void ReadChest(UIChest& chest, TemplateFields& fields) {
    // A plain flag rather than an asset or a reference, so one component type can serve both
    // values.
    fields.Read("isBlueChest", chest.isBlueChest);
}

void ReadGiftboxTip(UIGiftboxTip& tip, TemplateFields& fields) {
    // Both pictures are read whatever the tip will show, since the template does not choose
    // between them here.
    fields.ReadAsset("spriteBlue", tip.spriteBlue);
    fields.ReadAsset("spriteRed", tip.spriteRed);
}

// The string is the name a template uses and the type is what gets attached for it, so the two
// must stay paired. A null reader means that the component takes no fields from its template
// through this file. A new panel needs its line here, plus a reader if it has fields to fill.
void RegisterMetaPanels() {
    ComponentRegistry::Register<UIStore>("UIStore", nullptr);
    ComponentRegistry::Register<UIStoreItem>("UIStoreItem", &ReadStoreItem);
    ComponentRegistry::Register<UIBuyLife>("UIBuyLife", &ReadBuyLife);
    ComponentRegistry::Register<UIBuyProps>("UIBuyProps", &ReadBuyProps);
    ComponentRegistry::Register<UIVideoReward>("UIVideoReward", &ReadVideoReward);
    ComponentRegistry::Register<UIDailyReward>("UIDailyReward", nullptr);
    ComponentRegistry::Register<UIDailyRewardItem>("UIDailyRewardItem", nullptr);
    ComponentRegistry::Register<UIChest>("UIChest", &ReadChest);
    ComponentRegistry::Register<UIGiftboxTip>("UIGiftboxTip", &ReadGiftboxTip);
    ComponentRegistry::Register<UIGetProps>("UIGetProps", &ReadGetProps);
    ComponentRegistry::Register<UIRank>("UIRank", nullptr);
    ComponentRegistry::Register<UIRankItem>("UIRankItem", &ReadRankItem);
    ComponentRegistry::Register<UIQuitGame>("UIQuitGame", nullptr);
    ComponentRegistry::Register<UIMenuKeys>("UIMenuKeys", nullptr);
}

}  // namespace

// The readers and RegisterMetaPanels have internal linkage, so this call is the one route by which
// they reach ComponentRegistry. It has to run before a template naming one of these components is
// built.
void RegisterMenuComponents() {
    ComponentRegistry::Register<UISplash>("UISplash", &ReadSplash);
    ComponentRegistry::Register<UISelectLevel>("UISelectLevel", &ReadSelectLevel);
    ComponentRegistry::Register<UILevelItem3>("UILevelItem3", nullptr);
    ComponentRegistry::Register<LevelSelectSceneController>("LevelSelectSceneController", nullptr);
    ComponentRegistry::Register<UITopLevelSelect>("UITopLevelSelect", nullptr);
    ComponentRegistry::Register<UIBottomLevelSelect>("UIBottomLevelSelect", &ReadBottomLevelSelect);
    ComponentRegistry::Register<UIBarLife>("UIBarLife", &ReadBarLife);
    ComponentRegistry::Register<UILevelInfo>("UILevelInfo", &ReadLevelInfo);
    ComponentRegistry::Register<UIBuyGameBeforeItem>("UIBuyGameBeforeItem", &ReadBuyGameBeforeItem);
    RegisterMetaPanels();
}

}  // namespace crumble
