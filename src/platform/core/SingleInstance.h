#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace crumble {

// The one instance of a service that lives for the whole run. The first one to
// wake claims the place and is kept across scene loads; a later one (the start
// scene came round again) removes itself and leaves the first one alone.
//
//   void AudioManager::Awake() {
//       if (!SingleInstance<AudioManager>::Claim(*this)) return;
//       ...
//   }
template <class T>
class SingleInstance {
public:
    static T* Get() { return slot_.get(); }
    static bool Holds(const T& self) { return slot_.get() == &self; }

    // From Awake. True when `self` now holds the place; false when another
    // does, in which case `self` is destroyed at the end of the frame.
    static bool Claim(T& self) {
        if (slot_ && !Holds(self)) {
            GameObject::Destroy(&self.gameObject());
            return false;
        }
        slot_ = &self;
        GameObject::DontDestroyOnLoad(&self.gameObject());
        return true;
    }

    // From OnDestroy: only the holder frees the place.
    static void Release(const T& self) {
        if (Holds(self)) slot_.reset();
    }

private:
    static inline Ref<T> slot_;
};

}  // namespace crumble
