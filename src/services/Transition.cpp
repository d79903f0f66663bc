/*
 * Changes scenes from a routine on a throwaway object. LoadLevel makes the object and starts Run,
 * which waits, has BeginLoad ask for the scene, calls back and destroys the object. The loading
 * flag is cleared by Run after a refused load, and by the scene-loaded handler after an accepted
 * one. StopListening gives that subscription back on the load or on destruction, whichever comes
 * first.
 */
#include "services/Transition.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/Yielders.h"

namespace crumble {
namespace {

// A function-local static is built on first use, so the hook can be set without relying on the
// order in which files initialise their globals.
Transition::Callback& LoadingFlagClearer() {
    static Transition::Callback clear;
    return clear;
}

}  // namespace

void Transition::LoadLevel(const std::string& levelName) {
    LoadLevel(levelName, nullptr);
}

void Transition::LoadLevel(const std::string& levelName, Callback onLoaded) {
    GameObject* object = GameObject::Create("Transition");
    Transition* transition = object->AddComponent<Transition>();
    transition->StartRoutine(transition->Run(levelName, std::move(onLoaded)));
}

void Transition::SetLoadingFlagClearer(Callback clear) {
    LoadingFlagClearer() = std::move(clear);
}

void Transition::ClearLoadingFlag() {
    if (LoadingFlagClearer()) LoadingFlagClearer()();
}

void Transition::Awake() {
    GameObject::DontDestroyOnLoad(&gameObject());
}

void Transition::OnDestroy() {
    StopListening();
}

// The arguments are taken by value because the routine goes on after LoadLevel has returned and
// its caller's references may be gone.
Routine Transition::Run(std::string levelName, Callback onLoaded) {
    co_await Yielders::GetWaitForSeconds(kWaitBeforeLoad);
    // A refused load starts nothing: the flag must not stay set for it.
    if (!BeginLoad(levelName)) ClearLoadingFlag();
    co_await Yielders::GetWaitForSeconds(kWaitBeforeCallback);
    if (onLoaded) onLoaded();
    co_await Yielders::GetWaitForSeconds(kWaitBeforeEnd);
    co_await WaitEndOfFrame{};
    GameObject::Destroy(&gameObject());
}

bool Transition::BeginLoad(const std::string& levelName) {
    SceneManager& scenes = World::Current().scenes();
    if (!scenes.HasScene(levelName)) {
        Log::Error("Transition: no scene named '", levelName, "' to load");
        return false;
    }
    // The id field holds one subscription, so a former one is given up before it is overwritten.
    StopListening();
    // The first load after our request is ours, or one asked for later that
    // replaced it: either way the level start through here is over.
    const Ref<Transition> self(this);
    sceneLoadedId_ = scenes.AddSceneLoaded([self](const std::string&) {
        if (!self) return;
        self->StopListening();
        ClearLoadingFlag();
    });
    scenes.RequestLoad(levelName);
    return true;
}

void Transition::StopListening() {
    if (sceneLoadedId_ == 0) return;
    // With no current world there is nothing to unsubscribe from; the id is zeroed either way, so
    // a second call does nothing.
    if (World* world = World::TryCurrent()) world->scenes().RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = 0;
}

}  // namespace crumble
