/*
 * Owns the objects, runs their hooks in phases and takes them apart again. Objects and components
 * enter through AddObject and Register; Refresh compares a component's flags with what they should
 * be and fires Awake, OnEnable or OnDisable, while RunUpdates fires Start and Update. Destroy
 * requests are queued, their targets are later unlinked, and the memory waits in held lists until
 * the last Hold ends. A state flag is set before its hook is called, so a hook that re-enters this
 * code does not run twice. Worlds nest per thread, the newest being current.
 */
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
    // This is still the current world here, so hooks run by DestroyAll reach it through Current;
    // the previous world is put back last.
    DestroyAll();
    FreeHeld();
    g_current = previous_;
}

World& World::Current() {
    return *g_current;
}
World* World::TryCurrent() {
    return g_current;
}

World* World::WorldOf(const Component& component) {
    return component.gameObject_ ? component.gameObject_->world_ : nullptr;
}

// While a Hold exists, destroyed objects keep their memory and FreeHeld does not shorten the
// lists, so loops that call hooks can go on using their pointers and indices. Holds nest, and the
// last one to end frees. A null world is allowed and does nothing.
World::Hold::Hold(World* world) : world_(world) {
    if (world_) ++world_->holds_;
}

World::Hold::~Hold() {
    if (world_ && --world_->holds_ == 0) world_->FreeHeld();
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
    // The index only grows and new components go at the back, which keeps waitingStart_ sorted by
    // creation; the binary search in Wake depends on that order.
    component.creationIndex_ = nextCreationIndex_++;
    component.slot_ = components_.size();
    components_.push_back(&component);
    waitingStart_.push_back(&component);
    if (component.wantsUpdate_) updating_.push_back(&component);
    for (const auto& list : typeLists_) {
        if (list->matches(component)) list->members.push_back(&component);
    }
}

const std::vector<Component*>& World::AddTypeList(const void* tag, bool (*matches)(Component&)) {
    auto list = std::make_unique<TypeList>(TypeList{tag, matches, {}});
    for (Component* c : components_) {
        if (c && !c->unlinked_ && matches(*c)) list->members.push_back(c);
    }
    typeLists_.push_back(std::move(list));
    // Each TypeList has its own allocation, so this reference stays good when typeLists_ grows.
    // The members can include unlinked components until FreeHeld clears them out.
    return typeLists_.back()->members;
}

// ---------------------------------------------------------------------------
// Lifecycle

void World::Refresh(Component& c) {
    GameObject& object = *c.gameObject_;
    if (c.destroyed_ || object.dying_ || closing_) return;
    const Hold hold(this);
    bool active = object.activeInHierarchy();
    if (active && !c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed the component or switched its object off, so both are looked at
        // again before OnEnable.
        if (c.destroyed_ || object.dying_) return;
        active = object.activeInHierarchy();
    }
    const bool shouldLive = active && c.enabled_;
    if (shouldLive && !c.live_) {
        c.live_ = true;
        if (c.dormant_) Wake(c);
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!shouldLive && c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::RefreshTree(GameObject& object) {
    if (object.dying_) return;
    const Hold hold(this);
    // Hooks may add components or children, or destroy the object; each index
    // is read afresh, and what they add is brought up to date by the adding
    // call itself.
    for (std::size_t i = 0; i < object.components_.size() && !object.dying_; ++i) {
        Refresh(*object.components_[i]);
    }
    // A copy made of weak handles, since a hook may reorder, move or destroy the children during
    // the walk.
    std::vector<Ref<GameObject>> children;
    children.reserve(object.transform().children().size());
    for (Transform* child : object.transform().children())
        children.emplace_back(&child->gameObject());
    for (const Ref<GameObject>& child : children) {
        if (child) RefreshTree(*child);
    }
}

void World::RunUpdates() {
    const Hold hold(this);
    // What is added by the hooks below lies past these counts: it waits a frame.
    startLoop_ = {true, 0, waitingStart_.size()};
    for (; startLoop_.at < startLoop_.end; ++startLoop_.at) {
        Component* c = waitingStart_[startLoop_.at];
        if (c->live_ && !c->started_ && !c->unlinked_) {
            c->started_ = true;
            Catching(*c, "Start", [&] { c->Start(); });
        }
    }
    startLoop_ = {};
    // Counted after the Starts: an updating component they added falls within this range, but is
    // skipped because it has not started.
    const std::size_t updating = updating_.size();
    for (std::size_t i = 0; i < updating; ++i) {
        Component* c = updating_[i];
        if (c->wantsUpdate_ && c->live_ && c->started_ && !c->unlinked_) {
            Catching(*c, "Update", [&] { c->Update(); });
        }
    }
    // Started components leave the list. Those that are not live move to dormant_, so later frames
    // need not visit them until Refresh wakes them. Live ones that this loop did not reach stay
    // for the next frame.
    std::erase_if(waitingStart_, [this](Component* c) {
        if (c->started_) return true;
        if (c->live_ || c->unlinked_) return false;
        c->dormant_ = true;
        dormant_.push_back(c);
        return true;
    });
    std::erase_if(updating_, [](const Component* c) { return !c->wantsUpdate_; });
}

// Back in creation order among those waiting for Start. A component woken by
// a Start of this frame that comes after it in creation order starts in this
// same loop, as it would have had it never left the list.
void World::Wake(Component& c) {
    c.dormant_ = false;
    dormant_.erase(std::find(dormant_.begin(), dormant_.end(), &c));
    const auto at = std::lower_bound(waitingStart_.begin(), waitingStart_.end(), &c,
                                     [](const Component* a, const Component* b) {
                                         return a->creationIndex_ < b->creationIndex_;
                                     });
    const auto index = static_cast<std::size_t>(at - waitingStart_.begin());
    waitingStart_.insert(at, &c);
    if (!startLoop_.running) return;
    // With at = 4, an insert at 2 pushes the running entry to 5, so `at` follows it and that entry
    // is not visited again. An insert at 6 leaves `at` alone, and the longer end brings the
    // newcomer into this loop.
    if (index <= startLoop_.at) ++startLoop_.at;  // already passed: next frame
    ++startLoop_.end;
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
    {
        const Hold hold(this);
        std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) {
            if (!d.object) return true;
            if (d.due > now_) return false;
            d.object->destroyPending_ = true;
            destroyThisFrame_.push_back(d.object);
            return true;
        });
        // OnDestroy may ask for more destruction; it happens in this same phase.
        while (!destroyThisFrame_.empty() || !destroyComponentsThisFrame_.empty()) {
            // The queue is moved to a local before the walk, so requests made by hooks go into the
            // emptied member and are picked up by the next round.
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
    }
    // Outside the block above, because Compact does nothing while a Hold is alive.
    Compact();
}

void World::EndComponent(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    // A component that never woke gets no OnDestroy, so the hook can count on Awake having been
    // called.
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void World::DestroyNow(GameObject& object) {
    if (object.dying_) return;
    const Hold hold(this);
    // The whole tree goes: every OnDisable, then every OnDestroy, parents first,
    // then the memory, children first. The tree cannot change meanwhile: its
    // objects keep their parents and take no new children (SetParent).
    std::vector<GameObject*> tree;
    object.ForEachInTree(true,
                         [&](const GameObject& o) { tree.push_back(const_cast<GameObject*>(&o)); });
    // The whole tree is flagged before any hook runs: Refresh, SetParent and DestroyComponentNow
    // turn away dying objects, so a hook cannot wake or move part of it.
    for (GameObject* o : tree) o->dying_ = true;
    // Hooks may add components (never woken): indices are read afresh.
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.live_) {
                c.live_ = false;
                Guard(c, "OnDisable", [&] { c.OnDisable(); });
            }
        }
    }
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) EndComponent(*o->components_[i]);
    }
    if (Transform* parent = object.transform().parent()) parent->MarkLayoutChanged();
    object.transform().DetachFromParent();
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) Unlink(**it);
    needsCompaction_ = true;
}

void World::Unlink(Component& c) {
    EndComponent(c);  // one added by the last hooks
    // After every OnDestroy of the tree, so nothing they start outlives it.
    Guard(c, "ReleaseOwned", [&] { c.ReleaseOwned(); });
    c.unlinked_ = true;
    c.EndLifetime();
    // The slot is emptied, not erased, so the slot_ of other components stays right until Compact.
    // The comparison keeps a slot that holds another component from being cleared.
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) components_[c.slot_] = nullptr;
}

void World::Unlink(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) Unlink(*o.components_[i]);
    o.transform_->children_.clear();
    o.transform_->parent_ = nullptr;
    o.EndLifetime();
    // Ownership moves to the held list and leaves a null in objects_. Raw pointers still work
    // while a Hold lasts, though weak handles already read empty.
    heldObjects_.push_back(std::move(objects_[o.slot_]));
}

void World::DestroyComponentNow(Component& c) {
    GameObject& object = *c.gameObject_;
    if (&c == object.transform_) {
        Log::Error("Destroy: the transform of '", object.name(), "' cannot be removed alone");
        return;
    }
    if (c.destroyed_ || object.dying_) return;
    const Hold hold(this);
    if (c.live_) {
        c.live_ = false;
        Guard(c, "OnDisable", [&] { c.OnDisable(); });
    }
    EndComponent(c);
    // Its hooks may have destroyed the whole object, which took it along.
    if (c.unlinked_) return;
    object.transform().MarkLayoutChanged();
    Unlink(c);
    auto& list = object.components_;
    const auto owned =
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == &c; });
    heldComponents_.push_back(std::move(*owned));
    list.erase(owned);
    needsCompaction_ = true;
}

void World::FreeHeld() {
    while (!heldObjects_.empty() || !heldComponents_.empty()) {
        for (const auto& list : typeLists_) {
            std::erase_if(list->members, [](const Component* c) { return !c || c->unlinked_; });
        }
        const auto unlinked = [](const Component* c) { return c->unlinked_; };
        std::erase_if(waitingStart_, unlinked);
        std::erase_if(dormant_, unlinked);
        std::erase_if(updating_, unlinked);
        // The lists were purged first, while the flags could still be read. These two locals free
        // the memory at the end of each round, and the loop goes round again if a destructor put
        // more on hold.
        auto objects = std::move(heldObjects_);
        auto components = std::move(heldComponents_);
        heldObjects_.clear();
        heldComponents_.clear();
    }
}

void World::Compact() {
    // needsCompaction_ stays set when a Hold blocks the work, so a later call does it.
    if (!needsCompaction_ || holds_ > 0) return;
    needsCompaction_ = false;
    std::erase(objects_, nullptr);
    std::erase(components_, nullptr);
    // Slots follow the new positions: in {A, null, B}, B goes from slot 2 to slot 1.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
}

void World::DestroyAllButPersistent() {
    {
        const Hold hold(this);
        // Collected first, because DestroyNow takes entries out of roots_. The root's own
        // persistent_ decides, and its children share its fate.
        std::vector<Ref<GameObject>> doomed;
        for (Transform* root : roots_) {
            if (!root->gameObject().persistent_) doomed.emplace_back(&root->gameObject());
        }
        for (const Ref<GameObject>& o : doomed) {
            if (o) DestroyNow(*o);
        }
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    }
    Compact();
}

void World::DestroyAll() {
    // Refresh does nothing while this is set, so objects created by the last hooks do not wake.
    // They still join roots_, and the loop below takes them too.
    closing_ = true;
    {
        const Hold hold(this);
        while (!roots_.empty()) DestroyNow(roots_.front()->gameObject());
        destroyThisFrame_.clear();
        destroyComponentsThisFrame_.clear();
        delayedDestroys_.clear();
    }
    Compact();
    closing_ = false;
}

}  // namespace crumble
