/*
 * Keeps a table of named scene builders and swaps scenes in two steps. A load request records the
 * name, once a builder for it is found; ApplyPendingLoad later empties the world, runs the builder
 * and tells the listeners. A second request before that replaces the first. Exceptions from
 * builders and listeners are logged, so a scene whose builder failed still counts as active and is
 * still announced.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace crumble {

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    World::Current().scenes().RequestLoad(name);
}

const std::string& SceneManager::ActiveSceneName() {
    return World::Current().scenes().activeSceneName();
}

void SceneManager::RequestLoad(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '", name, "'");
        return;
    }
    pending_ = name;
}

int SceneManager::AddSceneLoaded(Listener listener) {
    listeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(listeners_, [id](const Subscription& s) { return s.id == id; });
}

void SceneManager::ApplyPendingLoad(World& world) {
    if (pending_.empty()) return;
    // Taken out before anything runs, so a load requested by a destroy hook, the builder or a
    // listener stays pending for the next call.
    const std::string name = std::move(pending_);
    pending_.clear();
    world.DestroyAllButPersistent();
    active_ = name;
    try {
        builders_.at(name)();
    } catch (const std::exception& e) {
        Log::Error("building scene '", name, "' failed: ", e.what());
    } catch (...) {
        Log::Error("building scene '", name, "' failed with an unknown exception");
    }
    // A listener may subscribe or unsubscribe others; run over a copy.
    const auto listeners = listeners_;
    for (const Subscription& s : listeners) {
        try {
            s.listener(name);
        } catch (const std::exception& e) {
            Log::Error("scene-loaded listener failed: ", e.what());
        } catch (...) {
            Log::Error("scene-loaded listener failed with an unknown exception");
        }
    }
}

}  // namespace crumble
