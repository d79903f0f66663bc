/*
 * Picks the collider under a point by scanning the box colliders found and keeping the
 * highest-ranked one that contains it. A screen point is first turned into a world point through
 * the camera and then takes the same path. Nothing is kept between calls, so each test scans
 * afresh.
 */
#include "platform/physics2d/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"

namespace crumble {
namespace {

// Higher is nearer the viewer.
struct Rank {
    // The defaulted comparison goes in declaration order, so drawn outweighs key and key outweighs
    // creation; reordering the fields changes which collider wins.
    bool drawn = false;
    Drawable::SortKey key;
    std::size_t creation = 0;
    auto operator<=>(const Rank&) const = default;
};

const Drawable* DrawableOf(const GameObject& object) {
    if (const auto* own = object.GetComponent<Drawable>()) return own;
    return object.GetComponentInChildren<Drawable>();
}

Rank RankOf(const BoxCollider2D& collider, std::size_t creation) {
    const Drawable* drawable = DrawableOf(collider.gameObject());
    if (!drawable) return {false, {}, creation};
    return {true, drawable->sortKey(), creation};
}

}  // namespace

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
    BoxCollider2D* best = nullptr;
    Rank bestRank;
    std::size_t creation = 0;
    // Found in creation order, so the count stands in for it.
    for (BoxCollider2D* collider : GameObject::FindObjectsOfType<BoxCollider2D>()) {
        ++creation;
        if (!collider->isActiveAndEnabled() || !collider->OverlapPoint(world)) continue;
        const Rank rank = RankOf(*collider, creation);
        // Creation counts differ, so two ranks never tie.
        if (!best || bestRank < rank) {
            best = collider;
            bestRank = rank;
        }
    }
    return best;
}

BoxCollider2D* Physics2D::HitTest(Vector2 screenPoint, const Camera& camera) {
    return OverlapPoint(camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}).xy());
}

}  // namespace crumble
