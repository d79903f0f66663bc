/*
 * Answers requests from a cache keyed by name and kind, and loads what is missing either on the
 * spot or through a queue that Update drives. A background request moves from waiting to loading
 * in Begin, receives its result in a shared delivery slot, and is cached and announced by Finish.
 * Requests for the same key join the one in progress, so it is loaded once for all of them. The
 * lists and the cache have no lock.
 */
#include "services/ResMgr.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "platform/assets/TypeName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"

namespace crumble {
namespace {}  // namespace

// The lower bound matters: with 0, Update would never start a queued load. A request for 12
// becomes 8.
ResMgr::ResMgr(int loadsAtOnce) : loadsAtOnce_(std::clamp(loadsAtOnce, 1, kMaxLoadsAtOnce)) {}

ResMgr* ResMgr::Instance() {
    return SingleInstance<ResMgr>::Get();
}

int ResMgr::CoreCount() {
    // The standard library may report 0 when the count is unknown; the clamp turns that into 1.
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kMaxLoadsAtOnce);
}

int ResMgr::ProcessorCount() {
    const ResMgr* loader = Instance();
    return loader ? loader->loadsAtOnce_ : 0;
}

void ResMgr::Awake() {
    if (!SingleInstance<ResMgr>::Claim(*this)) return;
}

void ResMgr::OnDestroy() {
    SingleInstance<ResMgr>::Release(*this);
}

// --- loading ---

ResMgr::Asset ResMgr::LoadAssetSync(std::string_view assetName, const AssetType& assetType) {
    if (assetName.empty()) {
        Log::Error("ResMgr: LoadAssetSync with an empty name (", TypeName(assetType.type), ")");
        return {};
    }
    Key key{std::string(assetName), assetType.type};
    // The cache is consulted before the loader is checked, so a kind without a loader still gets
    // an asset that is already cached.
    if (const auto hit = cache_.find(key); hit != cache_.end()) return hit->second.asset;
    if (!assetType.loadNow) {
        Log::Error("ResMgr: \"", assetName,
                   "\" asked for as a kind with no loader (use AssetType::Of)");
        return {};
    }
    Asset asset(assetType.type, assetType.loadNow(assetName));  // a miss is logged with the path
    // Assets loaded this way are marked as kept in memory, so ReleaseAsset drops them only when
    // its flag allows it.
    if (asset) cache_.emplace(std::move(key), AssetPack{assetType.type, true, asset});
    return asset;
}

void ResMgr::LoadAsset(std::string_view assetName, std::shared_ptr<ILoadListeners> listener,
                       const AssetType& assetType, bool isKeepInMemory) {
    if (assetName.empty()) {
        if (listener) Tell(*listener, nullptr, assetName);
        return;
    }
    const Key key{std::string(assetName), assetType.type};
    if (const auto hit = cache_.find(key); hit != cache_.end()) {
        if (listener) Tell(*listener, &hit->second.asset, assetName);
        return;
    }
    // The joining listener shares the first request's loader and keep flag; its own are not used.
    // A null listener is accepted throughout, which allows loading just to fill the cache.
    if (ResLoadRequest* pending = FindRequest(key)) {
        pending->AddListener(std::move(listener));
        return;
    }
    auto request = std::make_unique<ResLoadRequest>();
    request->assetName = key.first;
    request->assetType = assetType;
    request->isKeepInMemory = isKeepInMemory;
    request->AddListener(std::move(listener));
    waiting_.push_back(std::move(request));
}

ResMgr::ResLoadRequest* ResMgr::FindRequest(const Key& key) {
    const auto same = [&](const RequestPtr& r) {
        return r->assetName == key.first && r->assetType.type == key.second;
    };
    if (const auto found = std::find_if(loading_.begin(), loading_.end(), same);
        found != loading_.end()) {
        return found->get();
    }
    const auto found = std::find_if(waiting_.begin(), waiting_.end(), same);
    return found != waiting_.end() ? found->get() : nullptr;
}

void ResMgr::ResLoadRequest::AddListener(std::shared_ptr<ILoadListeners> listener) {
    if (!listener) return;
    // The same listener joining twice is told once.
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return;
    listeners.push_back(std::move(listener));
}

// --- the frame ---

void ResMgr::Update() {
    // Taken out first, newest first: listeners may queue new loads meanwhile.
    std::vector<RequestPtr> done;
    // Walking down means an erase shifts only entries already visited. With A, B and C loading and
    // A and C done, done becomes C, A and loading keeps B.
    for (std::size_t i = loading_.size(); i-- > 0;) {
        if (!loading_[i]->IsLoadedDone()) continue;
        done.push_back(std::move(loading_[i]));
        loading_.erase(loading_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Finishing comes before starting, so a load queued by a listener can start in this same frame
    // if a slot is free.
    for (const RequestPtr& request : done) Finish(*request);
    while (static_cast<int>(loading_.size()) < loadsAtOnce_ && !waiting_.empty()) {
        loading_.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
        Begin(*loading_.back());
    }
}

void ResMgr::Begin(ResLoadRequest& request) {
    request.delivery = std::make_shared<Delivery>();
    if (!request.assetType.loadLater) {
        Log::Error("ResMgr: \"", request.assetName,
                   "\" asked for as a kind with no loader (use AssetType::Of)");
        // Marked done without a result, the request holds its slot until the next Update, which
        // finishes it like a load that found nothing.
        request.delivery->done = true;  // its listeners hear Failure
        return;
    }
    // The platform calls back on a later frame; a loader gone by then is not told.
    const std::weak_ptr<Delivery> slot = request.delivery;
    request.assetType.loadLater(request.assetName, [slot](std::shared_ptr<void> object) {
        // The request holds the lasting reference to the slot, so once it is gone the lock fails
        // and the result is dropped.
        if (const auto delivery = slot.lock()) {
            delivery->object = std::move(object);
            delivery->done = true;
        }
    });
}

void ResMgr::Finish(ResLoadRequest& request) {
    const Asset asset(request.assetType.type, request.delivery->object);
    if (asset) {
        // Cached before the listeners are told, so one that asks again gets a hit. If a
        // synchronous load cached the key meanwhile, that entry and its keep flag stay, while the
        // listeners receive this load's asset.
        cache_.try_emplace(Key{request.assetName, request.assetType.type},
                           AssetPack{request.assetType.type, request.isKeepInMemory, asset});
    }
    // A copy: a listener may ask for more loads while it is told.
    const std::vector<std::shared_ptr<ILoadListeners>> listeners = request.listeners;
    for (const auto& listener : listeners)
        Tell(*listener, asset ? &asset : nullptr, request.assetName);
}

// Exceptions stop here so that one failing listener does not keep the others from being told, or
// break off Update. A null asset means Failure.
void ResMgr::Tell(ILoadListeners& listener, const Asset* asset, std::string_view name) {
    try {
        if (asset) {
            listener.Success(*asset);
        } else {
            listener.Failure();
        }
    } catch (const std::exception& e) {
        Log::Error("ResMgr: a listener of \"", name, "\" failed: ", e.what());
    } catch (...) {
        Log::Error("ResMgr: a listener of \"", name, "\" failed with an unknown exception");
    }
}

// --- releasing ---

void ResMgr::ReleaseAsset(std::string_view assetName, bool canReleaseKeepInMemory) {
    // The whole cache is walked because one name can be stored under several kinds. With a kept
    // template and an unkept sprite of that name, a false flag removes only the sprite.
    const std::size_t removed = std::erase_if(cache_, [&](const auto& entry) {
        return entry.first.first == assetName &&
               (!entry.second.isKeepInMemory || canReleaseKeepInMemory);
    });
    if (removed > 0) Resources::UnloadUnusedAssets();
}

void ResMgr::ReleaseAllAsset() {
    // Keep flags are ignored here. Queued and running loads are not cancelled, so they fill the
    // cache again when they finish.
    cache_.clear();
    Resources::UnloadUnusedAssets();
}

}  // namespace crumble
