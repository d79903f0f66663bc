#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace crumble {

// The resource loader: loads by resource path at once (LoadAssetSync) or in
// the background (LoadAsset), and keeps what it loaded for the rest of the run.
//
// The cache is keyed by name and kind, so a path asked for as a template is
// never answered with the sprite of the same name. A load that finds nothing
// is not cached: a later request tries again.
//
// Background loads wait in a first-in first-out queue; at most loadsAtOnce()
// run at once (the processor count, 1 to 8). Each frame the loader finishes
// the loads that are done, newest first, then starts queued ones in order.
// Listeners are told on the main thread: inside LoadAsset for a cached or
// empty name, otherwise in a later frame's Update, after the asset is cached.
class ResMgr : public Component {
public:
    static constexpr int kMaxLoadsAtOnce = 8;

    // A loaded resource of any kind; As<T>() is null for another kind.
    class Asset {
    public:
        Asset() = default;
        Asset(std::type_index type, std::shared_ptr<void> object)
            : type_(type), object_(std::move(object)) {}

        template <class T>
        std::shared_ptr<T> As() const {
            if (!object_ || type_ != std::type_index(typeid(T))) return nullptr;
            return std::static_pointer_cast<T>(object_);
        }
        explicit operator bool() const { return object_ != nullptr; }
        std::type_index type() const { return type_; }
        const std::shared_ptr<void>& object() const { return object_; }

    private:
        std::type_index type_ = typeid(void);
        std::shared_ptr<void> object_;
    };

    // Whoever waits for a background load.
    class ILoadListeners {
    public:
        virtual ~ILoadListeners() = default;
        virtual void Success(const Asset& asset) = 0;
        // The name was empty, or the load found nothing.
        virtual void Failure() = 0;
    };

    // A kind to load as, and how the platform loads it.
    struct AssetType {
        std::type_index type = typeid(ObjectTemplate);
        std::function<std::shared_ptr<void>(std::string_view path)> loadNow;
        std::function<void(std::string_view path, std::function<void(std::shared_ptr<void>)> done)>
            loadLater;

        template <class T>
        static AssetType Of();
    };

    // The bound on loads at once, clamped to 1..8.
    explicit ResMgr(int loadsAtOnce = CoreCount());
    ResMgr(const ResMgr&) = delete;

    static ResMgr* Instance();
    static ResMgr* GetInstance() { return Instance(); }
    // This machine's processor count, 1 to 8.
    static int CoreCount();
    // The registered loader's bound; 0 while there is none.
    static int ProcessorCount();
    int loadsAtOnce() const { return loadsAtOnce_; }

    // --- loading ---
    // The cached asset, or a load at once (cached when found). Null when missing.
    template <class T = ObjectTemplate>
    std::shared_ptr<T> LoadAssetSync(std::string_view assetName) {
        return LoadAssetSync(assetName, AssetType::Of<T>()).template As<T>();
    }
    Asset LoadAssetSync(std::string_view assetName, const AssetType& assetType);
    // Through the running loader's cache when there is one, else straight from
    // the resource folder (tests and tools run without the services).
    template <class T = ObjectTemplate>
    static std::shared_ptr<T> Load(std::string_view assetName) {
        if (ResMgr* loader = Instance()) return loader->LoadAssetSync<T>(assetName);
        return Resources::Load<T>(assetName);
    }

    template <class T = ObjectTemplate>
    void LoadAsset(std::string_view assetName, std::shared_ptr<ILoadListeners> listener,
                   bool isKeepInMemory = false) {
        LoadAsset(assetName, std::move(listener), AssetType::Of<T>(), isKeepInMemory);
    }
    void LoadAsset(std::string_view assetName, std::shared_ptr<ILoadListeners> listener,
                   const AssetType& assetType, bool isKeepInMemory);

    // --- releasing ---
    // Drops the name's entries (of every kind) unless they are kept in memory
    // and the flag does not allow it; then unused assets are unloaded.
    void ReleaseAsset(std::string_view assetName, bool canReleaseKeepInMemory);
    void ReleaseAllAsset();

    // --- state ---
    template <class T>
    bool IsCached(std::string_view assetName) const {
        return cache_.contains(Key{std::string(assetName), typeid(T)});
    }
    std::size_t cachedCount() const { return cache_.size(); }
    std::size_t loadingCount() const { return loading_.size(); }
    std::size_t waitingCount() const { return waiting_.size(); }
    // The object that carries the loader, remembered the first time it is asked for.
    GameObject* CachedGameObject() {
        if (!m_CachedGameObject) m_CachedGameObject = &gameObject();
        return m_CachedGameObject.get();
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Key = std::pair<std::string, std::type_index>;

    Ref<GameObject> m_CachedGameObject;

    struct AssetPack {
        std::type_index assetType;
        bool isKeepInMemory;
        Asset asset;
    };
    // Where the platform's background load leaves its result.
    struct Delivery {
        bool done = false;
        std::shared_ptr<void> object;
    };
    struct ResLoadRequest {
        std::string assetName;
        AssetType assetType;
        bool isKeepInMemory = false;
        std::vector<std::shared_ptr<ILoadListeners>> listeners;  // in joining order
        std::shared_ptr<Delivery> delivery;                      // null until started

        void AddListener(std::shared_ptr<ILoadListeners> listener);
        bool IsLoadedDone() const { return delivery && delivery->done; }
    };
    using RequestPtr = std::unique_ptr<ResLoadRequest>;

    ResLoadRequest* FindRequest(const Key& key);
    void Begin(ResLoadRequest& request);
    void Finish(ResLoadRequest& request);
    static void Tell(ILoadListeners& listener, const Asset* asset, std::string_view name);

    int loadsAtOnce_;
    std::vector<RequestPtr> loading_;  // in the order they started
    std::deque<RequestPtr> waiting_;
    std::map<Key, AssetPack> cache_;
};

template <class T>
ResMgr::AssetType ResMgr::AssetType::Of() {
    AssetType kind;
    kind.type = typeid(T);
    kind.loadNow = [](std::string_view path) -> std::shared_ptr<void> {
        return Resources::Load<T>(path);
    };
    kind.loadLater = [](std::string_view path, std::function<void(std::shared_ptr<void>)> done) {
        Resources::LoadAsync<T>(
            path, [done = std::move(done)](std::shared_ptr<T> asset) { done(std::move(asset)); });
    };
    return kind;
}

}  // namespace crumble
