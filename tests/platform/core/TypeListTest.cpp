/*
 * Compares the typed component lookups with a plain dynamic_cast search over every component in
 * the world. A table of steps builds one world and changes it bit by bit, each step relying on the
 * objects the earlier ones left behind. The suite is repeated with the first lookup at different
 * steps, so a list can be created before or after most of the changes. A separate test covers
 * lookups on a single object, including those through an interface that is not a Component.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace crumble {
namespace {

class Shape : public Component {};
class Square : public Shape {};
class Other : public Component {};

// An interface beside Component, as the pointer handlers are.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};

// With two bases, the Clickable part sits at another address than the Component part, so a lookup
// by interface has to adjust the pointer and not just reinterpret it.
class Knob : public Other, public Clickable {
public:
    int Clicks() const override { return 7; }
};

// The answer the world's per-type list must give, found the slow way.
template <class T>
std::vector<T*> BruteForce(bool includeInactive) {
    std::vector<T*> found;
    for (Component* c : World::Current().componentsInOrder()) {
        // The ordered list can hold empty slots, which have to be skipped before the component is
        // used.
        if (!c) continue;
        // Only the object's active state filters the result; a disabled component on an active
        // object still counts.
        if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
        if (auto* match = dynamic_cast<T*>(c)) found.push_back(match);
    }
    return found;
}

template <class T>
void ExpectListRight(const std::string& step) {
    for (bool includeInactive : {false, true}) {
        // The vectors are compared element by element, so the order of the components must match
        // as well as the set.
        EXPECT_EQ(GameObject::FindObjectsOfType<T>(includeInactive), BruteForce<T>(includeInactive))
            << step << (includeInactive ? " (with inactive)" : "");
        const std::vector<T*> all = BruteForce<T>(includeInactive);
        // The single lookup must return the first entry of the full list, or null when there is
        // none.
        EXPECT_EQ(GameObject::FindObjectOfType<T>(includeInactive), all.empty() ? nullptr : all[0])
            << step;
    }
}

void ExpectAllListsRight(const std::string& step) {
    ExpectListRight<Shape>(step);
    ExpectListRight<Square>(step);
    ExpectListRight<Other>(step);
    ExpectListRight<Clickable>(step);
    ExpectListRight<Transform>(step);
}

struct Step {
    const char* name;
    std::function<void(App&)> run;
};

// A root object by name, active or not.
GameObject* Named(const char* name) {
    // The first root with the name wins, which is why the instantiated copy of A is renamed to A2
    // before a later step asks for it.
    for (Transform* root : World::Current().roots()) {
        if (root->name() == name) return &root->gameObject();
    }
    // The null return ends the search but not the step, and the steps use the result directly, so
    // a renamed root must be renamed in them too.
    ADD_FAILURE() << "no root named " << name;
    return nullptr;
}

// Each step changes the world; after each, every list matches the slow search.
// The lists are first asked for at different points, so lists made late are
// checked as well as lists kept up to date from the start.
const Step kSteps[] = {
    {"create",
     [](App&) {
         GameObject* a = GameObject::Create("A");
         a->AddComponent<Square>();
         a->AddComponent<Knob>();
         GameObject* b = GameObject::Create("B", &a->transform());
         b->AddComponent<Shape>();
         GameObject::Create("C")->AddComponent<Other>();
     }},
    {"deactivate a parent", [](App&) { Named("A")->SetActive(false); }},
    {"reactivate it", [](App&) { Named("A")->SetActive(true); }},
    {"disable a component", [](App&) { Named("C")->GetComponent<Other>()->SetEnabled(false); }},
    {"instantiate a tree", [](App&) { GameObject::Instantiate(*Named("A"))->SetName("A2"); }},
    {"destroy asked, not yet done", [](App&) { GameObject::Destroy(Named("A2")); }},
    {"end of that frame", [](App& app) { app.Frame(); }},
    {"destroy a component",
     [](App& app) {
         GameObject::Destroy(Named("A")->GetComponent<Square>());
         app.Frame();
     }},
    {"destroy immediately", [](App&) { GameObject::DestroyImmediate(Named("C")); }},
    {"add while another list is walked",
     [](App&) {
         // Each Square added here is also a Shape, so the list behind this very query grows while
         // its result is walked.
         for (Shape* s : GameObject::FindObjectsOfType<Shape>()) {
             GameObject::Create("More", &s->transform())->AddComponent<Square>();
         }
     }},
    {"scene load",
     [](App& app) {
         SceneManager::LoadScene("Next");
         app.Frame();
     }},
};

class TypeLists : public ::testing::TestWithParam<std::size_t> {
protected:
    App app;
    void SetUp() override {
        app.scenes().RegisterScene("Next", [] {
            GameObject::Create("D")->AddComponent<Square>();
            GameObject::Create("E")->AddComponent<Knob>();
        });
    }
};

TEST_P(TypeLists, StayRightAcrossCreateDestroyAndActivate) {
    const std::size_t firstAsked = GetParam();
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        kSteps[i].run(app);
        // Steps before firstAsked still run, but no list is asked for until then, so that first
        // query must pick up everything already in the world.
        if (i >= firstAsked) ExpectAllListsRight(kSteps[i].name);
    }
}

// There are eleven steps, so the last value is 10: the lists are first asked for after the scene
// load.
INSTANTIATE_TEST_SUITE_P(FirstAskedAtStep, TypeLists,
                         ::testing::Values(0, 3, 6, std::size(kSteps) - 1));

TEST(ComponentLookup, FindsDerivedClassesAndInterfacesOnEveryComponentOfAClass) {
    App app;
    GameObject* object = GameObject::Create("Object");
    auto* square = object->AddComponent<Square>();
    auto* knob = object->AddComponent<Knob>();
    auto* other = GameObject::Create("Second")->AddComponent<Knob>();
    // Asked twice per class: the second answer comes from the class record.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object->GetComponent<Shape>(), square);
        EXPECT_EQ(object->GetComponent<Square>(), square);
        EXPECT_EQ(object->GetComponent<Other>(), knob);
        // ASSERT stops the test here on a null or wrong pointer, because the next line calls
        // through it.
        ASSERT_EQ(object->GetComponent<Clickable>(), static_cast<Clickable*>(knob));
        EXPECT_EQ(object->GetComponent<Clickable>()->Clicks(), 7);
        // As is called on the second Knob, so a result remembered for the class must still be
        // applied to the object at hand.
        EXPECT_EQ(other->As<Clickable>(), static_cast<Clickable*>(other));
        EXPECT_EQ(square->As<Other>(), nullptr);
        EXPECT_EQ(object->GetComponents<Component>().size(), 3u);  // with the transform
    }
}

}  // namespace
}  // namespace crumble
