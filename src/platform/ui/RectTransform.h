#pragma once

#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace crumble {

// The transform of an interface object: a rectangle placed inside its parent's
// rectangle. Anchors are fractions of the parent's rectangle (min and max; equal
// anchors pin a point, different ones stretch), the pivot is a fraction of the
// object's own rectangle, the anchored position is where the pivot sits from the
// anchors' reference point, and sizeDelta is the size beyond what the anchors span.
//
// The local position stays the truth that Transform code (tweens, SetParent)
// moves: a move made through Transform shifts the anchored position by the same
// amount, and the anchors put the local position back in place whenever the
// parent's rectangle changes (in the canvas update of every frame, and at once
// for the chain above an object whose corners are asked for).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform();
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    // A new interface object, under parent when given.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The object's RectTransform, replacing a plain transform when it has one.
    // Call it while setting objects up, never while walking a tree.
    static RectTransform& Ensure(GameObject& object);

    // --- placement ---
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // --- the rectangle ---
    // In the object's own space, from its pivot: x and y are the lower-left corner.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    // The same corners in world space; brings the chain above up to date first.
    std::array<Vector3, 4> GetWorldCorners();

    // Puts the local position where the anchors say, after taking in any move
    // made through Transform. The canvas update calls it top-down every frame.
    void Sync();
    // Sync for every RectTransform from the top of the chain down to this one.
    void SyncChain();

protected:
    void OnParentChanged() override;

private:
    // The parent's rectangle, or an empty one at the origin above a plain transform.
    Rect ParentRect() const;
    // Where the pivot sits in the parent's space when the anchored position is zero.
    Vector2 AnchorReference() const;
    void Place();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 writtenLocal_;  // the local x, y this class last wrote
    bool placed_ =
        false;  // the anchors have placed it (else the local x, y is the anchored position)
};

}  // namespace crumble
