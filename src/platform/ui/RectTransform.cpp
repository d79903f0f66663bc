/*
 * Derives a rectangle and its local position from the parent's rectangle, the anchors, the pivot,
 * the size delta and an anchored position. Place writes the local position and remembers it in
 * writtenLocal_; a later difference between the two means something else moved the transform, and
 * it is counted into the anchored position. Sizes are computed on demand up the parents, but
 * written positions can go stale when a parent changes, so Sync refreshes them, parents first.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace crumble {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

float& AxisOf(Vector2& v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}

}  // namespace

RectTransform::RectTransform() = default;
RectTransform::RectTransform(const RectTransform& other) = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return &Ensure(*object);
}

// Replaces a plain transform with a RectTransform, so use the returned reference and not a
// transform fetched before the call.
RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rect = object.transform().As<RectTransform>()) return *rect;
    return *object.ReplaceTransform<RectTransform>();
}

// ---------------------------------------------------------------------------
// Placement

Rect RectTransform::ParentRect() const {
    const RectTransform* parentRect = parent() ? parent()->As<RectTransform>() : nullptr;
    return parentRect ? parentRect->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    const Vector2 size{p.width, p.height};
    const Vector2 low = Vector2{p.x, p.y} + Mul(anchorMin_, size);
    const Vector2 high = Vector2{p.x, p.y} + Mul(anchorMax_, size);
    // The pivot picks the point between the anchors: in a parent running from -100 to 100, anchors
    // 0 and 1 with pivot 0.5 give 0, and both anchors at 1 give 100.
    return low + Mul(high - low, pivot_);
}

// A new rectangle takes the local position it came with (a template's, or a
// plain transform's it replaced) as its anchored position.
Vector2 RectTransform::anchoredPosition() const {
    const Vector2 local = localPosition().xy();
    if (!placed_) return local;
    // With an anchored x of 2 written as local 10, a direct move to 15 reads back as 7.
    return anchoredPosition_ + (local - writtenLocal_);
}

void RectTransform::Place() {
    const Vector2 local = AnchorReference() + anchoredPosition_;
    SetLocalPosition({local.x, local.y, localPosition().z});
    writtenLocal_ = local;
}

void RectTransform::Sync() {
    // Takes in direct moves first; Place overwrites the local position and would lose them.
    anchoredPosition_ = anchoredPosition();
    placed_ = true;
    Place();
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (RectTransform* at = this; at;
         at = at->parent() ? at->parent()->As<RectTransform>() : nullptr) {
        chain.push_back(at);
    }
    // The topmost rectangle's canvas is fitted before the walk, as the rectangles below are
    // measured from it. The chain holds at least this object, so back() is valid.
    if (Canvas* canvas = chain.back()->gameObject().GetComponent<Canvas>()) canvas->Fit();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

// Moved with its local values kept, it keeps its anchored position too; moved
// keeping its place on the screen, the anchored position is what puts it there.
void RectTransform::OnParentChanged() {
    if (!placed_) return;
    const Vector2 local = localPosition().xy();
    if (local == writtenLocal_) {
        Place();
        return;
    }
    // The inverse of Place: the local position stays, and the anchored position is worked out
    // against the new parent.
    anchoredPosition_ = local - AnchorReference();
    writtenLocal_ = local;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = position;
    placed_ = true;
    Place();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the anchors change, so the anchored position is kept and the local position
    // moves with the new reference.
    anchoredPosition_ = anchoredPosition();
    placed_ = true;
    if (min != anchorMin_ || max != anchorMax_) MarkLayoutChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    Place();
}

void RectTransform::SetPivot(Vector2 pivot) {
    anchoredPosition_ = anchoredPosition();
    placed_ = true;
    if (pivot != pivot_) MarkLayoutChanged();
    pivot_ = pivot;
    Place();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    // No Place is needed here: the object's own size does not enter its anchor reference, though
    // it does enter its children's.
    if (size == sizeDelta_) return;
    sizeDelta_ = size;
    MarkLayoutChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect p = ParentRect();
    Vector2 parentSize{p.width, p.height};
    Vector2 span = anchorMax_ - anchorMin_;
    Vector2 resized = sizeDelta_;
    // Solves rect() for the size delta: a size of 80 in a parent 200 wide, with anchors 0.25 and
    // 0.75, needs 80 - 200 * 0.5 = -20.
    AxisOf(resized, axis) = size - AxisOf(parentSize, axis) * AxisOf(span, axis);
    SetSizeDelta(resized);
}

// ---------------------------------------------------------------------------
// The rectangle

Rect RectTransform::rect() const {
    const Rect p = ParentRect();
    const Vector2 size = Mul(anchorMax_ - anchorMin_, {p.width, p.height}) + sizeDelta_;
    // The origin is the pivot, so a width of 80 with pivot 0.5 starts at x = -40.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y + r.height, 0}, Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    // Brings the positions of the whole chain up to date first, since TransformPoint works from
    // the written ones.
    SyncChain();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

}  // namespace crumble
