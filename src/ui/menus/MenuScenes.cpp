#include "ui/menus/MenuScenes.h"

#include <string>

#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/ResMgr.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/MenuBridge.h"

namespace crumble {

void MenuScenes::Register() {
    SceneManager& scenes = App::Current().scenes();
    scenes.RegisterScene(std::string(kSplash), [] { Build(kSplashTemplate); });
    scenes.RegisterScene(std::string(kLevelSelect), [] { Build(kLevelSelectTemplate); });
}

void MenuScenes::Build(std::string_view templatePath) {
    // The panel registry is the start scene's, kept for the whole run; a scene
    // entered first (the developer's way) makes it too. It is an object of its
    // own, so that keeping it keeps nothing else of the scene.
    if (UIManager::Instance() == nullptr)
        GameObject::Create("UIManager")->AddComponent<UIManager>();
    MenuBridge::Ensure();
    const auto scene = ResMgr::Load<ObjectTemplate>(templatePath);
    if (!scene) {
        Log::Error("the scene template '", templatePath, "' did not load (see above)");
        return;
    }
    scene->Instantiate();
}

}  // namespace crumble
