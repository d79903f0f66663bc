#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace crumble {

class World;

// Scenes are built by registered builders. Loading one takes effect at the end
// of the frame: every object that is not persistent is destroyed, the builder
// runs, and the scene-loaded event fires before the new scene's first Start.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using Listener = std::function<void(const std::string& sceneName)>;

    void RegisterScene(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return builders_.contains(name); }

    // Static forms act on the current world, as game code expects.
    static void LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();

    void RequestLoad(const std::string& name);
    const std::string& activeSceneName() const { return active_; }
    bool loadPending() const { return !pending_.empty(); }

    // Listeners run in subscription order; the id removes one.
    int AddSceneLoaded(Listener listener);
    void RemoveSceneLoaded(int id);

    void ApplyPendingLoad(World& world);

private:
    struct Subscription {
        int id;
        Listener listener;
    };

    std::map<std::string, Builder> builders_;
    std::vector<Subscription> listeners_;
    std::string active_;
    std::string pending_;
    int nextListenerId_ = 1;
};

}  // namespace crumble
