/*
 * Checks which collider a point hits: the choice among overlapping boxes, the ones that are passed
 * over, the box geometry under turn and scale, and the way from screen to world. MakePiece builds
 * most of the scenes, and the queries run right after setup with no frame between. Rank comes from
 * the sprite drawn for an object, by sorting layer, then order, then creation, and an object
 * without a sprite ranks below the drawn ones. The tables name their cases, and each case gets a
 * fresh App.
 */
#include <gtest/gtest.h>

#include "platform/assets/ObjectTemplate.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SceneFixture.h"

namespace crumble {
namespace {

using namespace test;

// A piece: a 2x2 collider, and a sprite on it when it is drawn.
struct PieceSetup {
    const char* name;
    bool drawn;
    // Layer and order are read only for a drawn piece, so undrawn cases leave them at "" and 0.
    const char* layer;
    int order;
};

// Creation order breaks ties between equal sprites, so the order of calls to this helper is part
// of a test's setup.
GameObject* MakePiece(const PieceSetup& setup, Vector3 at = {}) {
    GameObject* object = GameObject::Create(setup.name);
    object->transform().SetPosition(at);
    if (setup.drawn) {
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Square("#FF0000"));
        sprite->SetSortingLayerName(setup.layer);
        sprite->SetSortingOrder(setup.order);
    }
    object->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    return object;
}

struct StackCase {
    const char* name;
    PieceSetup first;  // created first
    PieceSetup second;
    const char* top;
};

class HitTestStack : public ::testing::TestWithParam<StackCase> {
protected:
    App app;
};

TEST_P(HitTestStack, ReturnsTheTopMostCollider) {
    const StackCase& c = GetParam();
    MakePiece(c.first);
    // The boxes cover -1 to 1 and -0.5 to 1.5 on both axes, so the point (0.2, 0.2) lies in both
    // and rank alone decides.
    MakePiece(c.second, {0.5f, 0.5f});
    BoxCollider2D* hit = Physics2D::OverlapPoint({0.2f, 0.2f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().name(), c.top);
}

// Each key is shown to outrank the next: UI at order 0 beats Default at 99, and a sprite at -50
// still beats an undrawn piece. The undrawn pair is tried in both creation orders, so that being
// later cannot explain the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestStack,
    ::testing::Values(
        StackCase{"HigherOrder", {"a", true, "Default", 4}, {"b", true, "Default", 3}, "a"},
        StackCase{
            "LaterCreatedOnEqualKeys", {"a", true, "Default", 3}, {"b", true, "Default", 3}, "b"},
        StackCase{"SortingLayerFirst", {"a", true, "UI", 0}, {"b", true, "Default", 99}, "a"},
        StackCase{"UndrawnRanksLowest", {"a", true, "Default", -50}, {"b", false, "", 0}, "a"},
        StackCase{
            "UndrawnRanksLowestEitherWay", {"a", false, "", 0}, {"b", true, "Default", -50}, "b"},
        StackCase{"TwoUndrawnLaterWins", {"a", false, "", 0}, {"b", false, "", 0}, "b"}),
    [](const auto& each) { return std::string(each.param.name); });

struct SkipCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*disable)(GameObject& top);
};

class HitTestSkips : public ::testing::TestWithParam<SkipCase> {
protected:
    App app;
};

TEST_P(HitTestSkips, TheColliderBelowIsHitInstead) {
    GameObject* below = MakePiece({"below", true, "Default", 0});
    GameObject* parent = GameObject::Create("parent");
    GameObject* top = MakePiece({"top", true, "Default", 9});
    // Only the top piece goes under the parent, so switching the parent off leaves the one below
    // active.
    top->transform().SetParent(&parent->transform());
    // This confirms that the top piece wins at first; without it, a case could pass although its
    // change had no effect.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject().name(), "top");
    // One case destroys the object at once, so top must not be used after this call.
    GetParam().disable(*top);
    BoxCollider2D* hit = Physics2D::OverlapPoint({0, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), below);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestSkips,
    ::testing::Values(
        SkipCase{"DisabledCollider",
                 [](GameObject& o) { o.GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        SkipCase{"InactiveObject", [](GameObject& o) { o.SetActive(false); }},
        SkipCase{"InactiveParent",
                 [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); }},
        SkipCase{"DestroyedObject", [](GameObject& o) { GameObject::DestroyImmediate(&o); }}),
    [](const auto& each) { return std::string(each.param.name); });

// The point is given relative to the object's position, while size and offset are in its own space
// before turn and scale.
struct ShapeCase {
    const char* name;
    Vector2 size;
    Vector2 offset;
    float turn;
    Vector3 scale;
    Vector2 point;
    bool hit;
};

class ColliderShape : public ::testing::TestWithParam<ShapeCase> {
protected:
    App app;
};

TEST_P(ColliderShape, HitsInsideItsTurnedScaledBox) {
    const ShapeCase& c = GetParam();
    GameObject* object = GameObject::Create("box");
    object->transform().SetPosition({10, 10, 9});  // depth plays no part
    object->transform().SetLocalEulerAngles({0, 0, c.turn});
    object->transform().SetLocalScale(c.scale);
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize(c.size);
    box->SetOffset(c.offset);
    // A miss returns null, which is unequal to box, so one comparison serves both the hits and the
    // misses.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10, 10) + c.point) == box, c.hit);
}

// Turned 45 degrees, the 2x2 box reaches 1.414 along the axes, so (1.35, 0) is inside, but its
// sides stay 1 from the centre and (0.9, 0.9) is 1.273 away. An offset of 3 moves the box to x
// from 2 to 4. A scale of zero leaves no area and cannot be inverted, so even the centre misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderShape,
    ::testing::Values(
        ShapeCase{"Centre", {2, 2}, {}, 0, {1, 1, 1}, {0, 0}, true},
        ShapeCase{"OnTheEdge", {2, 2}, {}, 0, {1, 1, 1}, {1, 0}, true},
        ShapeCase{"JustOutside", {2, 2}, {}, 0, {1, 1, 1}, {1.01f, 0}, false},
        ShapeCase{"Offset", {2, 2}, {3, 0}, 0, {1, 1, 1}, {3.9f, 0.9f}, true},
        ShapeCase{"OffsetLeavesTheCentre", {2, 2}, {3, 0}, 0, {1, 1, 1}, {0, 0}, false},
        ShapeCase{"TurnedCornerMisses", {2, 2}, {}, 45, {1, 1, 1}, {0.9f, 0.9f}, false},
        ShapeCase{"TurnedTipHits", {2, 2}, {}, 45, {1, 1, 1}, {1.35f, 0}, true},
        ShapeCase{"ScaledUp", {2, 2}, {}, 0, {3, 1, 1}, {2.9f, 0}, true},
        ShapeCase{"ScaledToNothing", {2, 2}, {}, 0, {0, 0, 1}, {0, 0}, false}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(HitTestRank, ASpriteOnAChildRanksTheObject) {
    App app;
    // Pieces draw through a child "Sprite"; the collider sits on the piece.
    GameObject* low = MakePiece({"low", true, "Default", 2});
    // This piece is created after the low one and would win a tie, so the orders 3 and 1 are set
    // on either side of the low piece's 2.
    GameObject* high = GameObject::Create("high");
    high->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    GameObject* art = GameObject::Create("Sprite", &high->transform());
    auto* sprite = art->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Square("#00FF00"));
    sprite->SetSortingOrder(3);
    EXPECT_EQ(&Physics2D::OverlapPoint({0, 0})->gameObject(), high);
    // The new order must count in the very next query, so a rank kept from the query before would
    // fail here.
    sprite->SetSortingOrder(1);
    EXPECT_EQ(&Physics2D::OverlapPoint({0, 0})->gameObject(), low);
}

TEST(HitTestScreen, TurnsTheScreenPointIntoTheCamerasWorld) {
    // Two screen sizes show that the conversion follows the current height and not a fixed number
    // of pixels per unit.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}}) {
        App app;
        ASSERT_TRUE(app.SetScreenSize(width, height).ok());
        Camera* camera = MakeCamera(10, {4, 0, -10});
        GameObject* piece = MakePiece({"piece", true, "Default", 0}, {6, 3});
        // The piece's centre is 2 units right of and 3 above the camera's.
        const float ppu = static_cast<float>(height) / 20;
        const Vector2 centre{width / 2.0f + 2 * ppu, height / 2.0f + 3 * ppu};
        // The half size is 1 unit, so 0.9 to the right and down is still inside, and 1.1 to the
        // right is just outside.
        BoxCollider2D* hit = Physics2D::HitTest(centre + Vector2(0.9f * ppu, -0.9f * ppu), *camera);
        ASSERT_NE(hit, nullptr) << width << "x" << height;
        EXPECT_EQ(&hit->gameObject(), piece);
        EXPECT_EQ(Physics2D::HitTest(centre + Vector2(1.1f * ppu, 0), *camera), nullptr);
        // The bottom-left corner of the screen lies far from the piece, so it must hit nothing.
        EXPECT_EQ(Physics2D::HitTest({0, 0}, *camera), nullptr);
    }
}

TEST(BoxColliderTemplate, ReadsSizeOffsetAndEnabled) {
    App app;
    auto parsed = ObjectTemplate::Parse(R"({ "name": "Piece", "components": [
        { "type": "BoxCollider2D", "size": [1.28, 0.5], "offset": [0.25, -1], "enabled": false } ] })",
                                        "piece template");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    GameObject* piece = parsed.value()->Instantiate();
    ASSERT_NE(piece, nullptr);
    const auto* box = piece->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    // Exact comparison works here because the values are stored as read, with no arithmetic in
    // between.
    EXPECT_EQ(box->size(), Vector2(1.28f, 0.5f));
    EXPECT_EQ(box->offset(), Vector2(0.25f, -1));
    EXPECT_FALSE(box->enabled());
    // The point is the centre of the box as its offset places it, so only the disabled flag can
    // explain the miss.
    EXPECT_EQ(Physics2D::OverlapPoint({0.25f, -1}), nullptr);
}

}  // namespace
}  // namespace crumble
