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

namespace crumble {

namespace {

// "btnStart", "loadBar", "progressBar": paths below the start screen's object.
void ReadSplash(UISplash& splash, TemplateFields& fields) {
    fields.ReadRef("btnStart", splash.btnStart);
    fields.ReadRef("loadBar", splash.loadBar);
    fields.ReadRef("progressBar", splash.progressBar);
}

// "gameLevelItemPrefab" (a template path), "gameLevelItemContainer",
// "scrollRectLevelGroup", "txtCointCount", "btnBuyLife" (object paths).
void ReadSelectLevel(UISelectLevel& road, TemplateFields& fields) {
    std::string prefab;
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
    if (sprites == json.end()) return;
    if (!sprites->is_array() || sprites->size() != panel.PropSprites.size()) {
        fields.Error("PropSprites", "expected three sprite paths");
        return;
    }
    for (std::size_t i = 0; i < panel.PropSprites.size(); ++i) {
        const nlohmann::json& path = (*sprites)[i];
        if (path.is_string())
            panel.PropSprites[i] = Resources::Load<Sprite>(path.get<std::string>());
        if (!panel.PropSprites[i]) fields.Error("PropSprites", "a sprite did not load");
    }
}

}  // namespace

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
}

}  // namespace crumble
