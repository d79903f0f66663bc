/*
 * Keeps a tree of positions, angles and scales and converts between local and world space on
 * demand. World values are not stored: the getters climb the parent links, and the world setters
 * turn their argument into a local value first. The local setters go through Write, which marks
 * the layout when a value differs. Moves within the tree edit a sibling list, which belongs to the
 * parent or, for a root, to the world.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace crumble {

// x' = a·x + c·y + tx,  y' = b·x + d·y + ty,  z' = z + zScale·z_local
struct Transform::Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float z = 0, zScale = 1;

    // The left side is the parent: the product applies `l` first and this matrix second. If this
    // one doubles x and has tx = 10, and l.tx is 3, the product's tx is 2·3 + 10 = 16.
    Affine operator*(const Affine& l) const {
        return {a * l.a + c * l.b, b * l.a + d * l.b,        a * l.c + c * l.d,
                b * l.c + d * l.d, a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty,
                z + zScale * l.z,  zScale * l.zScale};
    }
    Vector3 Apply(Vector3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + zScale * p.z};
    }
    Vector3 ApplyInverse(Vector3 p) const {
        const float det = a * d - b * c;
        // A matrix squashed flat in x or y has no inverse; the answer is then the origin, z
        // included, instead of a division by zero.
        if (det == 0) return {0, 0, 0};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det,
                zScale == 0 ? 0 : (p.z - z) / zScale};
    }
};

Transform::Transform() {
    SkipUpdates();
}

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localEuler_(other.localEuler_),
      localScale_(other.localScale_) {
    SkipUpdates();
}

Transform::~Transform() = default;

namespace {

// Writes a value, marking the layout only when it really changes: the layout
// pass writes what it read, and must not wake itself up again by doing so.
void Write(Transform& at, Vector3& field, Vector3 value) {
    if (field == value) return;
    field = value;
    at.MarkLayoutChanged();
}

}  // namespace

void Transform::MarkLayoutChanged() {
    layoutChanged_ = true;
    for (Transform* t = parent_; t && !t->layoutChanged_; t = t->parent_) t->layoutChanged_ = true;
}

void Transform::SetLocalPosition(Vector3 p) {
    Write(*this, localPosition_, p);
}
void Transform::SetLocalEulerAngles(Vector3 degrees) {
    Write(*this, localEuler_, degrees);
}
void Transform::SetLocalScale(Vector3 s) {
    Write(*this, localScale_, s);
}

Transform::Affine Transform::LocalMatrix() const {
    const float radians = localEuler_.z * kDeg2Rad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // The z angle alone turns the axes. With 90 degrees and a scale of (2, 3), a = 0, b = 2, c =
    // -3 and d = 0, so the local point (1, 0) ends up (0, 2) away from localPosition_.
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
            localPosition_.x,   localPosition_.y,   localPosition_.z,    localScale_.z};
}

Transform::Affine Transform::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::position() const {
    // The parent's matrix is enough, since an object's own rotation and scale act around its
    // position and do not move it.
    return parent_ ? parent_->WorldMatrix().Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->WorldMatrix().ApplyInverse(world) : world);
}

// Angles are summed up the parents, not read back from a matrix: 30 under a parent at 60 gives 90,
// and nothing wraps at 360.
Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 degrees) {
    SetLocalEulerAngles(parent_ ? degrees - parent_->eulerAngles() : degrees);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return WorldMatrix().Apply(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return WorldMatrix().ApplyInverse(world);
}

std::vector<Transform*>& Transform::SiblingList() const {
    return parent_ ? parent_->children_ : gameObject().world().roots_;
}

void Transform::DetachFromParent() {
    auto& siblings = SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (gameObject().dying_) {
        Log::Error("SetParent: '", name(), "' is being destroyed and keeps its parent");
        return;
    }
    if (newParent && newParent->gameObject().dying_) {
        Log::Error("SetParent: '", name(), "' cannot go under '", newParent->name(),
                   "', which is being destroyed");
        return;
    }
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("SetParent: '", name(), "' cannot become a child of its own subtree");
        return;
    }
    // Read before the links change, because these getters go through parent_.
    const Vector3 worldPos = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();

    // Both the old and the new parent lay out again, and this subtree too.
    if (parent_) parent_->MarkLayoutChanged();
    DetachFromParent();
    // Set before SiblingList is called, so the push goes to the new parent's list, or to the
    // world's roots when newParent is null.
    parent_ = newParent;
    SiblingList().push_back(this);
    MarkLayoutChanged();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. On an axis where the
        // parent's scale is 0 no local value can restore it, so the world value is stored as it
        // is.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        auto divide = [](float w, float p) { return p == 0 ? w : w / p; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    OnParentChanged();
    // The new parent may be active where the old one was not, or the reverse, so this subtree's
    // Awake, OnEnable or OnDisable hooks run here.
    gameObject().world().RefreshTree(gameObject());
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GetChild: '", name(), "' has no child ", index);
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Each round matches one segment against the direct children, and the first in sibling order wins.
// An empty path gives this transform, and one trailing slash makes no difference: "Content/" finds
// what "Content" finds.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->name() == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped against the list without this entry: among three siblings, index 5 becomes 2, the
    // last place.
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings));
    siblings.insert(siblings.begin() + clamped, this);
    if (parent_) parent_->MarkLayoutChanged();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()));
}

}  // namespace crumble
