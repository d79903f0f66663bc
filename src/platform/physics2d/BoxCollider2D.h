#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace crumble {

// A rectangle in its object's local space that the pointer can hit: `size`
// wide and tall, centred at `offset`. It turns and scales with the object.
class BoxCollider2D : public Component {
public:
    BoxCollider2D();

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    // Whether the world point lies inside the box (edges included), whatever
    // the collider's state; the hit test checks that.
    bool OverlapPoint(Vector2 world) const;

private:
    Vector2 size_{1, 1};
    Vector2 offset_;
};

}  // namespace crumble
