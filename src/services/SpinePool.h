#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;

// What SpineManager and SpriteSpineManager share: skeleton objects kept by
// template path and skin, first in, first out, unbounded, and the list of
// those handed out and not yet given back, in the order handed out.
//
// A skeleton waiting in the pool is inactive: it plays nothing and draws
// nothing at the pool's spot. One destroyed meanwhile (its piece went with
// it) is pruned from the queues and the list the moment it is met.
class SpinePool : public Component {
public:
    SpinePool(const SpinePool&) = delete;

    // The head of the path's and skin's queue, or a new instance of the
    // template, marked in use; the caller starts its animations itself (the
    // name is only noted). Null, and logged, when the template is missing.
    GameObject* GetSpine(std::string_view path, std::string_view skin, std::string_view animation);
    // Files the object under its SpinePoolObject's path and skin and drops it
    // from the in-use list; an object without one is left alone.
    void RecircleSpine(GameObject* object);
    // Gives back every object handed out, the last handed out first.
    void RecircleAllUsingSpineObject();

    // Handed out and not given back, in the order handed out (dead ones pruned).
    std::vector<GameObject*> listObjectUsing();
    // Waiting under a path and skin, dead ones not counted.
    std::size_t PooledCount(std::string_view path, std::string_view skin) const;

protected:
    SpinePool() = default;

    // The pool's own touch on an object it hands out.
    virtual void Prepare(GameObject&) {}

private:
    using Queue = std::deque<Ref<GameObject>>;
    using BySkin = std::map<std::string, Queue, std::less<>>;

    GameObject* TakePooled(std::string_view path, std::string_view skin);
    void Forget(const GameObject* object);

    std::map<std::string, BySkin, std::less<>> pools_;  // path -> skin -> waiting, oldest first
    std::vector<Ref<GameObject>> listObjectUsing_;      // handed out, in that order
};

}  // namespace crumble
