/*
 * Hands out skeleton objects and takes them back for reuse, keyed by template path and skin.
 * GetSpine tries the matching queue before instantiating, stamps the object's SpinePoolObject with
 * its key and adds it to the in-use list; RecircleSpine reads that key to find the queue again.
 * SpinePoolObject::Recircle is the fuller way back, since it also parks the object and stops its
 * animation before or after calling RecircleSpine.
 */
#include "services/SpinePool.h"

#include <algorithm>

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/ResMgr.h"
#include "services/SpinePoolObject.h"

namespace crumble {
namespace {

// An object marked for destruction still exists for a while, so a live reference alone is not
// enough to hand it out.
bool Usable(const Ref<GameObject>& go) {
    return go && !go->destroyPending();
}

}  // namespace

GameObject* SpinePool::GetSpine(std::string_view path, std::string_view skin,
                                std::string_view animation) {
    GameObject* go = TakePooled(path, skin);
    if (go) {
        go->SetActive(true);
    } else {
        const std::shared_ptr<ObjectTemplate> skeleton = ResMgr::Load<ObjectTemplate>(path);
        if (!skeleton) {
            Log::Error(gameObject().name(), ": no skeleton template at '", path, "'");
            return nullptr;
        }
        go = skeleton->Instantiate();
    }
    auto* pooled = go->GetComponent<SpinePoolObject>();
    if (!pooled) pooled = go->AddComponent<SpinePoolObject>();
    // Must run for reused objects too: it clears inPool and notes the new animation. Init only
    // records the skin; SpinePoolObject::Start puts it on.
    pooled->Init(path, skin, animation);
    Prepare(*go);
    listObjectUsing_.emplace_back(go);
    return go;
}

void SpinePool::RecircleSpine(GameObject* object) {
    if (!object) return;
    const auto* pooled = object->GetComponent<SpinePoolObject>();
    if (!pooled) return;
    Queue& queue = pools_[pooled->path][pooled->skin];
    // Giving the same object back twice queues it once. A second entry would let two callers
    // receive the same skeleton.
    if (std::find(queue.begin(), queue.end(), object) == queue.end()) queue.emplace_back(object);
    Forget(object);
    object->SetActive(false);
}

void SpinePool::RecircleAllUsingSpineObject() {
    // Works on a copy, because each Recircle can end in Forget, which erases from listObjectUsing_
    // and would invalidate the iterators.
    const std::vector<Ref<GameObject>> handedOut = listObjectUsing_;
    std::vector<const GameObject*> unpooled;
    for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it) {
        GameObject* object = it->get();
        if (!object) continue;
        if (auto* pooled = object->GetComponent<SpinePoolObject>()) {
            pooled->Recircle();
        } else {
            // Without a SpinePoolObject there is no key to file it under, so it only leaves the
            // in-use list and stays active.
            unpooled.push_back(object);
        }
    }
    for (const GameObject* object : unpooled) Forget(object);
    std::erase_if(listObjectUsing_, [](const Ref<GameObject>& go) { return !go; });
}

// Prunes before copying, so no null pointer is returned. The pointers are plain ones and do not
// follow a later destruction.
std::vector<GameObject*> SpinePool::listObjectUsing() {
    std::erase_if(listObjectUsing_, [](const Ref<GameObject>& go) { return !go; });
    std::vector<GameObject*> objects;
    for (const Ref<GameObject>& go : listObjectUsing_) objects.push_back(go.get());
    return objects;
}

// Counts without pruning, so it can stay const; dead entries remain queued until TakePooled meets
// them.
std::size_t SpinePool::PooledCount(std::string_view path, std::string_view skin) const {
    const auto byPath = pools_.find(path);
    if (byPath == pools_.end()) return 0;
    const auto bySkin = byPath->second.find(skin);
    if (bySkin == byPath->second.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(bySkin->second.begin(), bySkin->second.end(), Usable));
}

GameObject* SpinePool::TakePooled(std::string_view path, std::string_view skin) {
    const auto byPath = pools_.find(path);
    if (byPath == pools_.end()) return nullptr;
    const auto bySkin = byPath->second.find(skin);
    if (bySkin == byPath->second.end()) return nullptr;
    Queue& queue = bySkin->second;
    // Dead heads are dropped on the way: with a destroyed A ahead of a live B, both are popped and
    // B is returned. The reference is copied before pop_front, which destroys the queue's own.
    while (!queue.empty()) {
        const Ref<GameObject> head = queue.front();
        queue.pop_front();
        if (Usable(head)) return head.get();
    }
    return nullptr;
}

// Also clears out dead references while it is passing over the list.
void SpinePool::Forget(const GameObject* object) {
    std::erase_if(listObjectUsing_,
                  [object](const Ref<GameObject>& go) { return !go || go.get() == object; });
}

}  // namespace crumble
