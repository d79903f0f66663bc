#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComponentClass.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;
class Transform;
class World;
class CopyMap;

// A behaviour or a piece of data attached to a GameObject. The engine calls
// the hooks below; game code overrides the ones it needs.
//
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled on an active object
//   Start      once, before the first Update after the first OnEnable
//   Update     every frame while enabled and active
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when it is destroyed (only if it had woken)
class Component : public Lifetime {
public:
    using CopyFn = std::unique_ptr<Component> (*)(const Component&);

    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // This component as a T, or null: a dynamic_cast that the class record
    // answers after the first time (ComponentClass.h).
    template <class T>
    T* As() {
        return class_ ? class_->Cast<T>(*this) : dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

protected:
    Component() = default;
    // A copy carries the component's data, never its identity or engine state.
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}

    // Plain data components (Transform) skip the update pass.
    void SkipUpdates() { wantsUpdate_ = false; }
    // A setting the interface's layout reads has changed (Transform.h).
    void MarkLayoutChanged();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class without an Update of its own reaches this one: the world stops
    // visiting the component from the next frame on.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // After a tree is copied, each copied component may point its references
    // at the copies of the objects they pointed at.
    virtual void OnCopied(const CopyMap&) {}

private:
    friend class GameObject;
    friend class World;

    // Engine-side: end everything this component owns (routines, calls, tweens) while it
    // still exists. Runs once, after OnDestroy and before the component is freed.
    virtual void ReleaseOwned() {}

    const ComponentClass* class_ = nullptr;  // set when it is added
    GameObject* gameObject_ = nullptr;
    CopyFn copyFn_ = nullptr;          // how AddComponent's type copies itself, if it can
    std::uint64_t creationIndex_ = 0;  // update order
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable not since
    bool started_ = false;
    bool destroyed_ = false;   // OnDestroy has run
    bool unlinked_ = false;    // out of the world's lists; freed soon
    bool wantsUpdate_ = true;  // false for plain data such as Transform
    bool dormant_ = false;     // waiting for Start on an inactive object
    std::size_t slot_ = 0;     // place in the world's component list
};

}  // namespace crumble
