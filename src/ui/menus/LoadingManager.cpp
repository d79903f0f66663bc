/*
 * Carries one scene change from request to finish. Request stores the name and callback, puts up
 * the overlay, subscribes to the scene manager's loaded event and starts a routine that waits and
 * then loads; OnSceneLoaded ends the change when the matching name arrives. A non-empty
 * pendingScene_ is what marks a change as open, so the name asked for must not be empty.
 */
#include "ui/menus/LoadingManager.h"

#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SingleInstance.h"
#include "services/ResMgr.h"

namespace crumble {

LoadingManager& LoadingManager::Instance() {
    if (LoadingManager* loader = SingleInstance<LoadingManager>::Get()) return *loader;
    return *GameObject::Create(std::string(kObjectName))->AddComponent<LoadingManager>();
}

void LoadingManager::Awake() {
    (void)SingleInstance<LoadingManager>::Claim(*this);
}

void LoadingManager::OnDestroy() {
    Unsubscribe();
    SingleInstance<LoadingManager>::Release(*this);
}

bool LoadingManager::LoadScene(const std::string& name) {
    Log::Info("LoadScene(string name): name=", name);
    return Request(name, nullptr);
}

bool LoadingManager::LoadScene(const std::string& name, Callback callback) {
    return Request(name, std::move(callback));
}

bool LoadingManager::Request(const std::string& name, Callback callback) {
    if (pending()) {
        Log::Warning("scene loader: '", name, "' asked for while '", pendingScene_,
                     "' is still loading; refused");
        return false;
    }
    pendingScene_ = name;
    currentSceneLoadedCallback = std::move(callback);
    ShowOverlay();
    Unsubscribe();
    // The captured Ref is tested when the event fires, so a loader destroyed meanwhile is not
    // called.
    subscription_ = App::Current().scenes().AddSceneLoaded(
        [self = Ref<LoadingManager>(this)](const std::string& loaded) {
            if (self) self->OnSceneLoaded(loaded);
        });
    // Started with the subscription already in place, so the loaded event cannot come before
    // anyone listens.
    StartRoutine(LoadAfterDelay(name));
    return true;
}

void LoadingManager::ShowOverlay() {
    if (canvasLoadingGO) GameObject::DestroyImmediate(canvasLoadingGO.get());
    if (!canvasLoadingPrefab) canvasLoadingPrefab = ResMgr::Load<ObjectTemplate>(kOverlayPath);
    if (canvasLoadingPrefab) canvasLoadingGO = canvasLoadingPrefab->Instantiate();
}

// Takes the name by value: the coroutine still needs it after Request has returned.
Routine LoadingManager::LoadAfterDelay(std::string name) {
    co_await Wait(delayTime);
    SceneManager::LoadScene(name);
}

void LoadingManager::OnSceneLoaded(const std::string& name) {
    if (name != pendingScene_) return;
    Unsubscribe();
    // Cleared before the callback runs, or a LoadScene call inside it would be refused as a second
    // request.
    pendingScene_.clear();
    // Taken out first: the callback may ask for the next scene.
    Callback callback = std::move(currentSceneLoadedCallback);
    currentSceneLoadedCallback = nullptr;
    if (callback) callback(name);
    // A callback that asked for another scene has put up a new overlay, which must stay until that
    // scene loads.
    if (canvasLoadingGO && !pending()) GameObject::DestroyImmediate(canvasLoadingGO.get());
}

void LoadingManager::Unsubscribe() {
    if (subscription_ == 0) return;
    App::Current().scenes().RemoveSceneLoaded(subscription_);
    subscription_ = 0;
}

}  // namespace crumble
