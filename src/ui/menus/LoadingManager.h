#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class GameObject;
class ObjectTemplate;

// How every screen changes scene: a loading overlay covers the change, the
// scene loads half a second later, and a callback given with the request runs
// once the scene it asked for has loaded. One request at a time: a second one
// while the first is pending is refused (and logged), so a double tap never
// loads two scenes or hands a callback to the wrong one.
class LoadingManager : public Behaviour {
public:
    static constexpr std::string_view kObjectName = "LoadingManager";
    static constexpr std::string_view kOverlayPath = "Prefabs/UI/CanvasLoading";
    using Callback = std::function<void(const std::string& sceneName)>;

    // The loader, made on first use and kept across scene changes.
    static LoadingManager& Instance();

    float delayTime = 0.5f;
    std::shared_ptr<const ObjectTemplate> canvasLoadingPrefab;
    Ref<GameObject> canvasLoadingGO;
    Callback currentSceneLoadedCallback;

    // False when refused.
    bool LoadScene(const std::string& name);
    bool LoadScene(const std::string& name, Callback callback);
    bool pending() const { return !pendingScene_.empty(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Request(const std::string& name, Callback callback);
    void ShowOverlay();
    Routine LoadAfterDelay(std::string name);
    void OnSceneLoaded(const std::string& name);
    void Unsubscribe();

    std::string pendingScene_;
    int subscription_ = 0;
};

}  // namespace crumble
