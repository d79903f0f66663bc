/*
 * Builds, copies, destroys and finds scene objects, while the world keeps the object list and runs
 * the lifecycle hooks. Both creation paths end in Attach, which takes ownership of a component,
 * registers it and then lets the world refresh it, which may run hooks at once. Instantiate reuses
 * Create, SwapTransform and Attach on an inactive copy, records each pair in a CopyMap, and
 * activates the root last. Destruction is only checked here and then handed to the world. The
 * transform stays at index 0 of the component list throughout.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace crumble {

// ---------------------------------------------------------------------------
// CopyMap

void CopyMap::Add(const GameObject* original, GameObject* copy) {
    objects_.emplace_back(original, copy);
}
void CopyMap::Add(const Component* original, Component* copy) {
    components_.emplace_back(original, copy);
}

// Linear search by address. Null means the object lies outside the copied tree, which Remap takes
// as a sign to keep the original reference.
GameObject* CopyMap::CopyOf(const GameObject* original) const {
    for (const auto& [from, to] : objects_) {
        if (from == original) return static_cast<GameObject*>(to);
    }
    return nullptr;
}

Component* CopyMap::CopyOf(const Component* original) const {
    for (const auto& [from, to] : components_) {
        if (from == original) return static_cast<Component*>(to);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Creation

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    // transform_ is still null while Attach runs here, which is why Attach tests it before marking
    // the layout. Attaching first also puts the transform at index 0.
    auto transform = std::make_unique<Transform>();
    transform_ = static_cast<Transform*>(
        Attach(std::move(transform), CopyFnFor<Transform>(), ComponentClass::Of<Transform>()));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Current();
    GameObject* object =
        world.AddObject(std::unique_ptr<GameObject>(new GameObject(world, std::move(name))));
    if (parent) object->transform_->SetParent(parent, false);
    return object;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, Component::CopyFn copyFn,
                              const ComponentClass& kind) {
    // The hold spans Refresh, whose hooks may destroy the new component, because its unlinked_
    // flag is still read afterwards.
    const World::Hold hold(world_);
    Component* added = component.get();
    // Owner, copy function and class record must be in place before Register and Refresh, since
    // hooks may already call transform() or GetComponent.
    added->gameObject_ = this;
    added->copyFn_ = copyFn;
    added->class_ = &kind;
    if (dying_) {
        Log::Error("AddComponent: '", name_, "' is being destroyed; the new ",
                   typeid(*added).name(), " is never woken and goes with it");
    }
    components_.push_back(std::move(component));
    if (transform_) transform_->MarkLayoutChanged();
    world_->Register(*added);
    world_->Refresh(*added);
    return added->unlinked_ ? nullptr : added;
}

// Puts the replacement exactly where the old transform stood: same parent, same children, same
// position among its siblings. The caller sets copyFn_ and class_ beforehand, because this path
// bypasses Attach.
Transform* GameObject::SwapTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    replacement->gameObject_ = this;
    replacement->localPosition_ = old->localPosition_;
    replacement->localEuler_ = old->localEuler_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    replacement->children_ = std::move(old->children_);
    // The children still point at the old transform, so each needs its parent link redirected.
    for (Transform* child : replacement->children_) child->parent_ = replacement.get();
    auto& siblings = old->SiblingList();
    // Replacing in place keeps the sibling order; removing and appending would move the object to
    // the end.
    std::replace(siblings.begin(), siblings.end(), old, replacement.get());

    const World::Hold hold(world_);
    transform_ = replacement.get();
    world_->Unlink(*old);
    // The old transform moves to the world's held list instead of being freed here, so pointers to
    // it outlast this call's hold.
    world_->heldComponents_.push_back(std::move(components_[0]));
    world_->needsCompaction_ = true;
    components_[0] = std::move(replacement);
    transform_->MarkLayoutChanged();
    world_->Register(*transform_);
    world_->Refresh(*transform_);
    return transform_;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    const World::Hold hold(original.world_);
    CopyMap map;
    // Build the whole copy asleep, then wake it in one go, so every component
    // sees a complete tree in its Awake.
    auto copyTree = [&](auto& self, const GameObject& from, Transform* under) -> GameObject* {
        GameObject* copy = Create(from.name_, nullptr);
        // Switched off before it joins a parent or receives components, so that attaching them
        // does not wake a half-built tree.
        copy->activeSelf_ = false;
        if (under) copy->transform_->SetParent(under, false);
        copy->layer_ = from.layer_;
        // Create has already supplied a plain Transform, so only a subclass needs copying and
        // swapping in.
        if (from.transform_->copyFn_ && typeid(*from.transform_) != typeid(Transform)) {
            auto replacement = from.transform_->copyFn_(*from.transform_);
            auto* asTransform = static_cast<Transform*>(replacement.release());
            // Component's copy constructor leaves engine fields at their defaults, so these two
            // are carried over by hand.
            asTransform->copyFn_ = from.transform_->copyFn_;
            asTransform->class_ = from.transform_->class_;
            copy->SwapTransform(std::unique_ptr<Transform>(asTransform));
        }
        // Needed even after a swap, because SwapTransform overwrites the replacement's local
        // values with those of the freshly created transform.
        copy->transform_->localPosition_ = from.transform_->localPosition_;
        copy->transform_->localEuler_ = from.transform_->localEuler_;
        copy->transform_->localScale_ = from.transform_->localScale_;
        map.Add(&from, copy);
        // Mapped after the swap, so remapped references reach the final transform and not the
        // replaced one.
        map.Add(from.transform_, copy->transform_);
        // Index 0 is the transform, handled above.
        for (std::size_t i = 1; i < from.components_.size(); ++i) {
            const Component& c = *from.components_[i];
            if (!c.copyFn_) {
                Log::Warning("Instantiate: ", typeid(c).name(), " on '", from.name_,
                             "' cannot be copied and is left out");
                continue;
            }
            map.Add(&c, copy->Attach(c.copyFn_(c), c.copyFn_, *c.class_));
        }
        for (const Transform* child : from.transform_->children_) {
            GameObject* childCopy = self(self, child->gameObject(), copy->transform_);
            // Restoring a child's flag wakes nothing yet, as the copied root above it is still
            // inactive.
            childCopy->activeSelf_ = child->gameObject().activeSelf_;
        }
        return copy;
    };
    GameObject* root = copyTree(copyTree, original, parent);
    std::vector<GameObject*> tree;
    // The walk must include inactive objects, or it would stop at the switched-off root.
    // Collecting the tree first keeps OnCopied hooks from disturbing the walk.
    root->ForEachInTree(true,
                        [&](const GameObject& o) { tree.push_back(const_cast<GameObject*>(&o)); });
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) c->OnCopied(map);
    }
    // References are remapped by now, so the hooks run by RefreshTree see finished components.
    // They may also destroy the copy, hence the dying_ test below.
    root->activeSelf_ = original.activeSelf_;
    root->world_->RefreshTree(*root);
    return root->dying_ ? nullptr : root;
}

// ---------------------------------------------------------------------------
// Destruction

void GameObject::Destroy(GameObject* object, double delaySeconds) {
    if (!object || object->destroyPending_ || object->dying_) return;
    World& world = object->world();
    // A negative delay counts as zero: -2 becomes 0 and the due time is world.now().
    world.ScheduleDestroy(object, world.now() + SecondsToTicks(std::max(0.0, delaySeconds)));
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->gameObject().world().ScheduleDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (!object || object->dying_) return;
    object->world().DestroyNow(*object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag is stored on the current root, and persistent() reads it from there, so an object
    // moved under another root follows that root's setting.
    object->transform_->root()->gameObject().persistent_ = true;
}

bool GameObject::persistent() const {
    return transform_->root()->gameObject().persistent_;
}

// ---------------------------------------------------------------------------
// State and lookup

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again triggers neither a layout pass nor hooks.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_->MarkLayoutChanged();
    world_->RefreshTree(*this);
}

GameObject* GameObject::Find(std::string_view name) {
    World& world = World::Current();
    const std::size_t slash = name.find('/');
    // "Root/Child/Leaf" splits at index 4: "Root" is matched against the roots and "Child/Leaf"
    // goes to Transform::Find. If the path fails under one root, later roots of the same name are
    // still tried.
    if (slash != std::string_view::npos) {
        const std::string_view rootName = name.substr(0, slash);
        for (Transform* root : world.roots()) {
            GameObject& candidate = root->gameObject();
            if (candidate.name_ != rootName || !candidate.activeSelf_ || candidate.dying_) continue;
            Transform* found = root->Find(name.substr(slash + 1));
            if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
        }
        return nullptr;
    }
    for (const auto& object : world.objects_) {
        // Entries in the object list can be null, so each is tested before use.
        if (object && !object->dying_ && object->name_ == name && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

}  // namespace crumble
