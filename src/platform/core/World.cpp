#include "platform/core/World.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace crumble {
namespace {
thread_local World* g_current = nullptr;
}

World::World() : previous_(g_current) {
    g_current = this;
}

World::~World() {
    DestroyAll();
    g_current = previous_;
}

World& World::Current() {
    return *g_current;
}
World* World::TryCurrent() {
    return g_current;
}

void World::ReportHookError(const Component& target, const char* hook, const char* what) {
    const char* objectName = target.gameObject_ ? target.gameObject_->name().c_str() : "?";
    Log::Error(hook, " of ", typeid(target).name(), " on '", objectName, "' failed: ", what);
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                  [](const auto& o) { return o != nullptr; }));
}

GameObject* World::AddObject(std::unique_ptr<GameObject> object) {
    object->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    GameObject* added = objects_.back().get();
    roots_.push_back(&added->transform());
    return added;
}

void World::Register(Component& component) {
    component.creationIndex_ = nextCreationIndex_++;
    component.slot_ = components_.size();
    components_.push_back(&component);
}

// ---------------------------------------------------------------------------
// Lifecycle

void World::Refresh(Component& c) {
    GameObject& object = *c.gameObject_;
    if (c.destroyed_ || object.dying_) return;
    bool active = object.activeInHierarchy();
    if (active && !c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        if (c.destroyed_ || object.dying_) return;
        active = object.activeInHierarchy();
    }
    const bool shouldLive = active && c.enabled_;
    if (shouldLive && !c.live_) {
        c.live_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::RefreshTree(GameObject& object) {
    if (object.dying_) return;
    // Hooks may add components or children; each index is read afresh, and
    // what they add is brought up to date by the adding call itself.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Refresh(*object.components_[i]);
    }
    std::vector<Ref<GameObject>> children;
    children.reserve(object.transform().children().size());
    for (Transform* child : object.transform().children())
        children.emplace_back(&child->gameObject());
    for (const Ref<GameObject>& child : children) {
        if (child) RefreshTree(*child);
    }
}

void World::RunUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && !c->started_) {
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->wantsUpdate_ && c->live_ && c->started_) {
            Guard(*c, "Update", [&] { c->Update(); });
        }
    }
}

// ---------------------------------------------------------------------------
// Destruction

void World::ScheduleDestroy(GameObject* object, Ticks due) {
    if (due <= now_) {
        object->destroyPending_ = true;
        destroyThisFrame_.emplace_back(object);
    } else {
        delayedDestroys_.push_back({Ref<GameObject>(object), due});
    }
}

void World::ScheduleDestroy(Component* component) {
    destroyComponentsThisFrame_.emplace_back(component);
}

void World::RunDeferredDestroys() {
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
        if (!d.object) return true;
        if (d.due > now_) return false;
        d.object->destroyPending_ = true;
        destroyThisFrame_.push_back(d.object);
        return true;
    });
    // OnDestroy may ask for more destruction; it happens in this same phase.
    while (!destroyThisFrame_.empty() || !destroyComponentsThisFrame_.empty()) {
        auto components = std::move(destroyComponentsThisFrame_);
        destroyComponentsThisFrame_.clear();
        for (const Ref<Component>& c : components) {
            if (c) DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyThisFrame_);
        destroyThisFrame_.clear();
        for (const Ref<GameObject>& o : objects) {
            if (o) DestroyNow(*o);
        }
    }
    Compact();
}

void World::DestroyNow(GameObject& object) {
    if (object.dying_) return;
    // The whole tree goes: every OnDisable, then every OnDestroy, parents first,
    // then the memory, children first.
    std::vector<GameObject*> tree;
    object.ForEachInTree(true,
                         [&](const GameObject& o) { tree.push_back(const_cast<GameObject*>(&o)); });
    for (GameObject* o : tree) o->dying_ = true;
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) {
            if (c->live_) {
                c->live_ = false;
                Guard(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) {
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            c->destroyed_ = true;
        }
    }
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) c->ReleaseOwned();
    }
    object.transform().DetachFromParent();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (const auto& c : o->components_) components_[c->slot_] = nullptr;
        o->transform_->children_.clear();
        o->transform_->parent_ = nullptr;
        objects_[o->slot_].reset();
    }
    needsCompaction_ = true;
}

void World::DestroyComponentNow(Component& c) {
    GameObject& object = *c.gameObject_;
    if (&c == object.transform_) {
        Log::Error("Destroy: the transform of '", object.name(), "' cannot be removed alone");
        return;
    }
    if (c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    c.destroyed_ = true;
    c.ReleaseOwned();
    components_[c.slot_] = nullptr;
    auto& list = object.components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& owned) { return owned.get() == &c; });
    needsCompaction_ = true;
}

void World::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase(objects_, nullptr);
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
}

void World::DestroyAllButPersistent() {
    std::vector<Ref<GameObject>> doomed;
    for (Transform* root : roots_) {
        if (!root->gameObject().persistent_) doomed.emplace_back(&root->gameObject());
    }
    for (const Ref<GameObject>& o : doomed) {
        if (o) DestroyNow(*o);
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    Compact();
}

void World::DestroyAll() {
    while (!roots_.empty()) DestroyNow(roots_.front()->gameObject());
    destroyThisFrame_.clear();
    destroyComponentsThisFrame_.clear();
    delayedDestroys_.clear();
    Compact();
}

}  // namespace crumble
