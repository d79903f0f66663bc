#include "ui/menus/MenuComponents.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"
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

}  // namespace

void RegisterMenuComponents() {
    ComponentRegistry::Register<UISplash>("UISplash", &ReadSplash);
    ComponentRegistry::Register<UISelectLevel>("UISelectLevel", &ReadSelectLevel);
    ComponentRegistry::Register<UILevelItem3>("UILevelItem3", nullptr);
    ComponentRegistry::Register<LevelSelectSceneController>("LevelSelectSceneController", nullptr);
    ComponentRegistry::Register<UITopLevelSelect>("UITopLevelSelect", nullptr);
    ComponentRegistry::Register<UIBottomLevelSelect>("UIBottomLevelSelect", &ReadBottomLevelSelect);
    ComponentRegistry::Register<UIBarLife>("UIBarLife", &ReadBarLife);
}

}  // namespace crumble
