/*
 * Registers Build as the start scene's builder; Build loads the template and instantiates it. If
 * the template does not load, an error is logged and the scene gets no content.
 */
#include "ui/menus/SplashScene.h"

#include <string>

#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/ResMgr.h"

namespace crumble {

void SplashScene::Register() {
    App::Current().scenes().RegisterScene(std::string(kName), &SplashScene::Build);
}

void SplashScene::Build() {
    const auto scene = ResMgr::Load<ObjectTemplate>(kTemplate);
    if (!scene) {
        Log::Error("the start scene's template '", kTemplate, "' did not load (see above)");
        return;
    }
    scene->Instantiate();
}

}  // namespace crumble
