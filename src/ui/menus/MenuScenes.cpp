#include "ui/menus/MenuScenes.h"

#include <string>

#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/ResMgr.h"

namespace crumble {

void MenuScenes::Register() {
    SceneManager& scenes = App::Current().scenes();
    scenes.RegisterScene(std::string(kSplash), [] { Build(kSplashTemplate); });
    scenes.RegisterScene(std::string(kLevelSelect), [] { Build(kLevelSelectTemplate); });
}

void MenuScenes::Build(std::string_view templatePath) {
    const auto scene = ResMgr::Load<ObjectTemplate>(templatePath);
    if (!scene) {
        Log::Error("the scene template '", templatePath, "' did not load (see above)");
        return;
    }
    scene->Instantiate();
}

}  // namespace crumble
