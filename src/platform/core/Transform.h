#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace crumble {

// Position, rotation and scale relative to the parent. The world is 2D: the
// rotation that turns things is the one around z; x and y angles are kept for
// callers that set them but do not bend the picture. z is a depth that adds up
// along the parents.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // --- local values ---
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // --- world values ---
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps where it is on screen; without
    // it keeps its local values under the new parent. An object that is being
    // destroyed keeps its parent, and none can go under it (logged errors).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child path such as "Content/ButtonClose"; inactive children count.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Copies the local values only: a copy starts with no parent and no children.
    Transform(const Transform& other);

    // --- for the interface's layout pass ---
    // Something under this transform changed that a layout could depend on
    // (a value, the children, what is active or enabled, a component's layout
    // settings). The mark goes up the parents, stopping at one already marked:
    // a marked transform has marked parents, unless it sits below an inactive
    // object (the pass does not go there), whose activation marks them again.
    void MarkLayoutChanged();
    bool layoutChanged() const { return layoutChanged_; }
    void ClearLayoutChanged() { layoutChanged_ = false; }

protected:
    // Subclasses (RectTransform) hear when the parent changes.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;

    struct Affine;  // 2D affine with a z depth
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    std::vector<Transform*>& SiblingList() const;
    void DetachFromParent();

    Vector3 localPosition_;
    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool layoutChanged_ = true;  // new: nothing has laid it out yet
};

}  // namespace crumble
