/*
 * Checks the transform hierarchy: world and local conversion, reparenting, path lookup, sibling
 * order and the active state inherited from parents. The fixture's App is built before any object,
 * and Make creates objects in the world that comes with it. The tests then change a small tree and
 * read it back at once, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// Rotation goes through floating-point trigonometry, so the components are compared within 1e-4
// and not exactly.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    App app;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

TEST_F(TransformTest, WorldPositionFollowsParentPositionRotationAndScale) {
    struct Case {
        Vector3 parentPos;
        float parentAngle;
        Vector3 parentScale;
        Vector3 local;
        Vector3 world;
    };
    // The last row uses all three parts: local (1,0,0) scaled by 2 is (2,0,0), turned 180 degrees
    // is (-2,0,0), and moved by (1,1,0) is (-1,1,0).
    const Case cases[] = {
        {{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {{10, 5, 1}, 0, {1, 1, 1}, {1, 2, 3}, {11, 7, 4}},
        {{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, 0, {2, 3, 1}, {1, 1, 9}, {2, 3, 9}},
        {{1, 1, 0}, 180, {2, 2, 1}, {1, 0, 0}, {-1, 1, 0}},
    };
    for (const Case& c : cases) {
        Transform& parent = Make("parent");
        parent.SetLocalPosition(c.parentPos);
        parent.SetLocalEulerAngles({0, 0, c.parentAngle});
        parent.SetLocalScale(c.parentScale);
        Transform& child = Make("child", &parent);
        child.SetLocalPosition(c.local);
        ExpectNear(child.position(), c.world);
        // Setting the world position must undo the same chain and arrive back at the local value
        // the case began with.
        child.SetPosition(c.world);
        ExpectNear(child.localPosition(), c.local);
        ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(c.local)), c.local);
    }
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOnlyWhenAsked) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({5, 5, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalEulerAngles({0, 0, 30});

    Transform& kept = Make("kept");
    kept.SetLocalPosition({1, 2, 0});
    // With true, the local values are rewritten to cancel the parent's offset, scale and 30 degree
    // turn.
    kept.SetParent(&parent, true);
    ExpectNear(kept.position(), {1, 2, 0});
    ExpectNear(kept.lossyScale(), {1, 1, 1});
    EXPECT_NEAR(kept.eulerAngles().z, 0, 1e-4f);

    Transform& moved = Make("moved");
    moved.SetLocalPosition({1, 0, 0});
    moved.SetParent(&parent, false);
    ExpectNear(moved.localPosition(), {1, 0, 0});
    // With false, local (1,0,0) is read in the parent's space: scaled to length 2 and turned 30
    // degrees, x is 5 + 1.732 = 6.732.
    EXPECT_NEAR(moved.position().x, 5 + 2 * std::cos(30 * kDeg2Rad), 1e-4f);
}

TEST_F(TransformTest, FindWalksChildPathsIncludingInactiveChildren) {
    Transform& panel = Make("Panel");
    Transform& content = Make("Content", &panel);
    Transform& close = Make("ButtonClose", &content);
    content.gameObject().SetActive(false);
    EXPECT_EQ(panel.Find("Content/ButtonClose"), &close);
    EXPECT_EQ(panel.Find("Content"), &content);
    EXPECT_EQ(panel.Find(""), &panel);
    EXPECT_EQ(panel.Find("Content/Missing"), nullptr);
    // A bare name matches direct children only; the button is a grandchild and needs its full
    // path.
    EXPECT_EQ(panel.Find("ButtonClose"), nullptr);
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
    Transform& parent = Make("parent");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    // The order goes from a, b, c to c, a, b here, then to c, b, a once a is made last.
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(2), &a);
    // An index past the end is clamped to the last place, so 99 becomes 2 among three children.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    EXPECT_EQ(parent.GetChild(5), nullptr);
}

TEST_F(TransformTest, AParentCannotBecomeItsOwnDescendant) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    // The request would close a loop, so it is refused and both parent links stay as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheChild) {
    Transform& off = Make("off");
    off.gameObject().SetActive(false);
    Transform& child = Make("child");
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
    child.SetParent(&off);
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());
}

}  // namespace
}  // namespace crumble
