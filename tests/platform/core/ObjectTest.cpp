/*
 * Tests references, lookup and copying of game objects. A Ref must read empty once its target is
 * destroyed, lookups by type or name must respect order and active state, and Instantiate must
 * reproduce a whole tree with its inner references turned to the copies. Small components serve as
 * subjects: one that holds a reference, one derived from it and one that cannot be copied.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "support/Recorder.h"

namespace crumble {
namespace {

using test::Journal;
using test::Recorder;

// Its target is the reference that the copying test follows, once to an object inside the copied
// tree and once to one outside.
struct Health : Component {
    int points = 3;
    Ref<GameObject> target;

protected:
    // Right after copying, the target still refers to the original's object. Remap exchanges it
    // for the copy when that object was copied too, and otherwise gives it back unchanged.
    void OnCopied(const CopyMap& map) override { target = map.Remap(target); }
};

// Derived from Health, so a lookup for Health must find it as well.
struct Armour : Health {};

// The unique_ptr member deletes the copy constructor, which makes this a component that
// Instantiate cannot copy.
struct Unique : Component {
    std::unique_ptr<int> data = std::make_unique<int>(1);
};

class ObjectTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the app, whose teardown still writes to it
    App app;
};

TEST_F(ObjectTest, RefReadsEmptyOnceTheTargetIsDestroyed) {
    GameObject* object = GameObject::Create("x");
    auto* health = object->AddComponent<Health>();
    Ref<GameObject> objectRef(object);
    Ref<Health> healthRef(health);
    // A Ref converted to a base type must follow the same target and empty together with the
    // others.
    Ref<Component> asBase = healthRef;
    GameObject::Destroy(object);
    EXPECT_TRUE(objectRef);  // lives until the end of the frame
    EXPECT_TRUE(object->destroyPending());
    app.Frame();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(healthRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(healthRef.get(), nullptr);
}

TEST_F(ObjectTest, ComponentsAreFoundByTypeInOrder) {
    GameObject* root = GameObject::Create("root");
    auto* health = root->AddComponent<Health>();
    auto* armour = root->AddComponent<Armour>();
    GameObject* child = GameObject::Create("child", &root->transform());
    auto* childArmour = child->AddComponent<Armour>();
    child->SetActive(false);

    EXPECT_EQ(root->GetComponent<Health>(), health);
    EXPECT_EQ(root->GetComponent<Armour>(), armour);
    // Two, because the Armour counts as a Health; the plain Health was added first, so
    // GetComponent returns that one.
    EXPECT_EQ(root->GetComponents<Health>().size(), 2u);
    // The child is inactive, so it is left out unless the argument asks for inactive objects too.
    EXPECT_EQ(root->GetComponentsInChildren<Armour>(), (std::vector<Armour*>{armour}));
    EXPECT_EQ(root->GetComponentsInChildren<Armour>(true),
              (std::vector<Armour*>{armour, childArmour}));
    EXPECT_EQ(child->GetComponentInParent<Health>(), childArmour);  // itself first
    EXPECT_EQ(child->GetComponentInParent<Unique>(), nullptr);
    auto* unique = root->AddComponent<Unique>();
    // The search climbs from the inactive child up to the root, which had no such component a
    // moment ago.
    EXPECT_EQ(child->GetComponentInParent<Unique>(), unique);
    EXPECT_EQ(root->GetComponent<Transform>(), &root->transform());
}

TEST_F(ObjectTest, FindSeesOnlyActiveObjects) {
    GameObject* board = GameObject::Create("Board");
    GameObject* panel = GameObject::Create("Panel");
    GameObject::Create("Close", &panel->transform());
    board->AddComponent<Health>();
    EXPECT_EQ(GameObject::Find("Board"), board);
    EXPECT_NE(GameObject::Find("Panel/Close"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Health>(), board->GetComponent<Health>());
    board->SetActive(false);
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Board"), nullptr);
    EXPECT_EQ(GameObject::Find("Panel/Close"), nullptr);
    // "Close" was never switched off itself; its inactive parent is enough to hide it.
    EXPECT_EQ(GameObject::Find("Close"), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Health>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Health>(true), nullptr);
}

TEST_F(ObjectTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    GameObject* original = GameObject::Create("Piece");
    original->transform().SetLocalPosition({1, 2, 9});
    original->SetLayer(Layers::FX);
    GameObject* sprite = GameObject::Create("Sprite", &original->transform());
    // The copy must keep this state: an inactive child stays inactive in the new tree.
    sprite->SetActive(false);
    GameObject* outside = GameObject::Create("Outside");
    auto* health = original->AddComponent<Health>();
    health->points = 7;
    // Points inside the tree to be copied, so the copy's target must be the copied sprite. The
    // sprite's own target below lies outside and must stay the same object.
    health->target = sprite;
    auto* childHealth = sprite->AddComponent<Health>();
    childHealth->target = outside;
    original->AddComponent<Unique>();  // not copyable: left out with a warning

    GameObject* parent = GameObject::Create("Parent");
    GameObject* copy = GameObject::Instantiate(*original, &parent->transform());

    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Piece");
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 2, 9}));
    EXPECT_EQ(copy->layer(), Layers::FX);
    EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
    auto* copiedHealth = copy->GetComponent<Health>();
    // ASSERT stops the test here, because the lines below follow the pointer.
    ASSERT_NE(copiedHealth, nullptr);
    EXPECT_EQ(copiedHealth->points, 7);
    Transform* copiedSprite = copy->transform().Find("Sprite");
    ASSERT_NE(copiedSprite, nullptr);
    EXPECT_FALSE(copiedSprite->gameObject().activeSelf());
    EXPECT_EQ(copiedHealth->target.get(), &copiedSprite->gameObject());
    EXPECT_EQ(copiedSprite->gameObject().GetComponent<Health>()->target.get(), outside);
}

TEST_F(ObjectTest, InstantiatedCopyWakesWithItsWholeTreeInPlace) {
    GameObject* original = GameObject::Create("Original");
    // Asleep while it is built, so that the root and the child wake in a single walk.
    original->SetActive(false);
    original->AddComponent<Recorder>(journal, "root");
    GameObject::Create("Child", &original->transform())->AddComponent<Recorder>(journal, "child");
    original->SetActive(true);
    journal.Clear();
    // A recorder with a journal pointer is copyable; the copy writes the same journal.
    GameObject::Instantiate(*original);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                                       "child.OnEnable"}));
}

}  // namespace
}  // namespace crumble
