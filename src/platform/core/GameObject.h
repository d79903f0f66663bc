#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace crumble {

class World;

// Maps each object and component of a copied tree to its copy.
class CopyMap {
public:
    GameObject* CopyOf(const GameObject* original) const;
    Component* CopyOf(const Component* original) const;
    template <class T>
    T* CopyOf(const T* original) const {
        return dynamic_cast<T*>(CopyOf(static_cast<const Component*>(original)));
    }
    // A reference into the copied tree points at the copy; any other stays.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        if (!ref) return ref;
        if constexpr (std::is_base_of_v<Component, T>) {
            T* copy = CopyOf(ref.get());
            return copy ? Ref<T>(copy) : ref;
        } else {
            GameObject* copy = CopyOf(static_cast<const GameObject*>(ref.get()));
            return copy ? Ref<T>(copy) : ref;
        }
    }

    void Add(const GameObject* original, GameObject* copy);
    void Add(const Component* original, Component* copy);

private:
    std::vector<std::pair<const void*, void*>> objects_;
    std::vector<std::pair<const void*, void*>> components_;
};

// An object in the scene: a name, an active flag, a render layer, a transform
// and an ordered list of components. Objects belong to the world; code holds
// raw pointers only within one call and Ref<GameObject> across frames.
class GameObject : public Lifetime {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- creation and destruction ---
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Copies the object and its children (components that can be copied) under
    // parent; the copy's lifecycle runs as for any new object. Null when the
    // copy's own hooks destroyed it at once.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Takes effect at the end of this frame, or after the delay; a second call is harmless.
    static void Destroy(GameObject* object, double delaySeconds = 0);
    static void Destroy(Component* component);
    static void DestroyImmediate(GameObject* object);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // --- lookup ---
    // The first active object with this name; "Root/Child/Leaf" walks a path.
    static GameObject* Find(std::string_view name);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // --- identity and state ---
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating runs Awake and OnEnable of the subtree inside this call.
    void SetActive(bool active);
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool persistent() const;
    // Destroy has been asked for; the object lives until the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    World& world() const { return *world_; }

    Transform& transform() const { return *transform_; }
    // Replaces the Transform with a subclass (RectTransform), keeping its place,
    // local values and children.
    template <class T>
    T* ReplaceTransform();

    // --- components ---
    // The new component, woken when the object is active; null when its own
    // Awake or OnEnable destroyed it at once. On an object being destroyed it
    // is never woken and goes with the object (logged as an error).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;

    GameObject(World& world, std::string name);
    Component* Attach(std::unique_ptr<Component> component, Component::CopyFn copyFn,
                      const ComponentClass& kind);
    Transform* SwapTransform(std::unique_ptr<Transform> replacement);
    template <class Visit>
    void ForEachInTree(bool includeInactive, const Visit& visit) const;

    World* world_;
    std::size_t slot_ = 0;  // place in the world's object list
    std::string name_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
    int layer_ = Layers::Default;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool dying_ = false;  // OnDisable / OnDestroy of its tree are running
};

// ---------------------------------------------------------------------------

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// How a component type copies itself for Instantiate; null when it cannot.
template <class T>
Component::CopyFn CopyFnFor() {
    if constexpr (std::is_copy_constructible_v<T>) {
        return [](const Component& c) -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    static_assert(!std::is_base_of_v<Transform, T>, "use ReplaceTransform for transforms");
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), CopyFnFor<T>(),
                                  ComponentClass::Of<T>()));
}

template <class T>
T* GameObject::ReplaceTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (T* already = transform_->As<T>()) return already;
    auto replacement = std::make_unique<T>();
    replacement->copyFn_ = CopyFnFor<T>();
    replacement->class_ = &ComponentClass::Of<T>();
    return static_cast<T*>(SwapTransform(std::move(replacement)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* found = c->As<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* match = c->As<T>()) found.push_back(match);
    }
    return found;
}

template <class Visit>
void GameObject::ForEachInTree(bool includeInactive, const Visit& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    visit(*this);
    for (const Transform* child : transform_->children()) {
        child->gameObject().ForEachInTree(includeInactive, visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    ForEachInTree(includeInactive, [&](const GameObject& o) {
        if (!result) result = o.GetComponent<T>();
    });
    return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInTree(includeInactive, [&](const GameObject& o) {
        for (T* c : o.GetComponents<T>()) found.push_back(c);
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace crumble

#include "platform/core/World.h"

namespace crumble {

template <class T>
const std::vector<Component*>& World::ComponentsOfType() {
    const void* tag = ComponentClass::TagOf<T>();
    for (const auto& list : typeLists_) {
        if (list->tag == tag) return list->members;
    }
    return AddTypeList(tag, [](Component& c) { return c.As<T>() != nullptr; });
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (Component* c : World::Current().ComponentsOfType<T>()) {
        if (!c || c->destroyed_) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        return c->As<T>();
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (Component* c : World::Current().ComponentsOfType<T>()) {
        if (!c || c->destroyed_) continue;
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        found.push_back(c->As<T>());
    }
    return found;
}

}  // namespace crumble
