/*
 * Runs a live App, has component hooks destroy, create, reparent or activate objects in the middle
 * of the engine's own walks, and then checks that the world is still sound. The first suite
 * crosses a table of hook actions with five ways of destroying an object; the second destroys an
 * object from inside its own Awake or OnEnable. After each of these, unless the app itself was
 * shut down, ExpectConsistent recounts objects and components from the roots and compares them
 * with the world's own figures. The last two tests check that an exception is still reported when
 * the hook has first destroyed its object or grown the list of calls it was run from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/time/Behaviour.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

using test::LogCapture;

// A component that does whatever the case asks from inside its hooks.
class Hostile : public Behaviour {
public:
    using Hook = std::function<void(Hostile&)>;
    Hostile() = default;
    // Armed before it is woken, for the waking hooks.
    Hostile(Hook awake, Hook enable) : onAwake(std::move(awake)), onEnable(std::move(enable)) {}

    // A hook left empty does nothing. The destroy cases assign one of these after AddComponent has
    // returned, which is early enough for OnDisable and OnDestroy but not for Awake and OnEnable.
    Hook onAwake, onEnable, onUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Run(onAwake); }
    void OnEnable() override { Run(onEnable); }
    void Update() override { Run(onUpdate); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }

private:
    // Calling an empty std::function throws std::bad_function_call, so unarmed hooks are skipped
    // here.
    void Run(const std::function<void(Hostile&)>& hook) {
        if (hook) hook(*this);
    }
};

// Has no hooks, so it can be added to an object or counted without touching the outcome of a case.
class Plain : public Component {};

// Every object reachable from the roots, checked on the way: each child
// points back at its parent, each component at its object, nothing dying.
int CheckTree(const Transform& node, const Transform* parent) {
    // EXPECT rather than ASSERT lets the walk go on after a broken link and name each bad node in
    // one run.
    EXPECT_EQ(node.parent(), parent) << node.name();
    for (const auto& component : node.gameObject().components()) {
        EXPECT_EQ(&component->gameObject(), &node.gameObject()) << node.name();
    }
    // The node counts itself, then adds its subtrees: a root with two leaf children gives 1 + 1 +
    // 1 = 3.
    int count = 1;
    for (const Transform* child : node.children()) count += CheckTree(*child, &node);
    return count;
}

// The world is whole: its trees are sound, its object count is what the trees
// hold, and its component list holds exactly the components of those objects.
void ExpectConsistent(const World& world) {
    int reachable = 0;
    std::size_t components = 0;
    for (const Transform* root : world.roots()) {
        reachable += CheckTree(*root, nullptr);
    }
    // CheckTree returns only the number of objects, so the components are added up in a second
    // walk. The order in which the stack yields the nodes does not matter to a sum.
    for (const Transform* root : world.roots()) {
        std::vector<const Transform*> stack{root};
        while (!stack.empty()) {
            const Transform* at = stack.back();
            stack.pop_back();
            components += at->gameObject().components().size();
            for (const Transform* child : at->children()) stack.push_back(child);
        }
    }
    // A world count above the reachable one means that an object is still counted although no root
    // leads to it.
    EXPECT_EQ(world.objectCount(), static_cast<std::size_t>(reachable));
    std::size_t listed = 0;
    // Null entries in the list are tolerated: the comparison adds 1 for a component and 0 for a
    // null.
    for (const Component* c : world.componentsInOrder()) listed += c != nullptr;
    EXPECT_EQ(listed, components);
}

// ---------------------------------------------------------------------------
// Hooks of destruction doing hostile things, under every kind of destruction.

enum class DestroyKind { Destroy, DestroyWithDelay, DestroyImmediate, SceneLoad, Shutdown };

// One row of the table: how to arm the hook before the destruction, and what to expect after it.
struct HostileCase {
    const char* name;
    // Arms the doomed object's component; `child` is the doomed object's child.
    std::function<void(Hostile&, GameObject& child)> arm;
    // What must hold once the doomed tree is gone (the world is running).
    std::function<void()> check;
    // True asks for at least one logged error, except under SceneLoad, where nothing is asserted
    // about it. False asks for none, under each kind that reaches the log checks.
    bool logsError;
};

// The suite takes its range from the size of this table, so a new row is run under each kind
// without further changes. The name becomes part of the test's name: keep it unique and made of
// letters and digits.
const HostileCase kDestroyCases[] = {
    {"AddComponentInOnDisable",
     [](Hostile& h, GameObject&) { h.onDisable = [](Hostile& self) {
         self.gameObject().AddComponent<Plain>();
     }; },
     [] { EXPECT_EQ(GameObject::Find("Doomed"), nullptr); }, true},
    {"AddComponentInOnDestroy",
     [](Hostile& h, GameObject&) { h.onDestroy = [](Hostile& self) {
         // The added component is default-constructed, so its own hooks are empty and it cannot
         // add another in turn.
         self.gameObject().AddComponent<Hostile>();
     }; },
     [] { EXPECT_EQ(GameObject::Find("Doomed"), nullptr); }, true},
    {"CreateAChildInOnDestroy",
     [](Hostile& h, GameObject&) { h.onDestroy = [](Hostile& self) {
         // The expected result is an object without a parent: the dying parent is refused, but the
         // creation itself still goes through.
         GameObject::Create("Orphan", &self.transform());
     }; },
     [] {
         GameObject* orphan = GameObject::Find("Orphan");
         ASSERT_NE(orphan, nullptr);
         EXPECT_EQ(orphan->transform().parent(), nullptr);
     },
     true},
    {"UnparentTheChildInOnDestroy",
     [](Hostile& h, GameObject& child) {
         // A Ref, not a raw pointer, goes into the hook, because the child may already be
         // destroyed when the hook runs. The Ref then reads empty and the hook does nothing.
         Ref<GameObject> kept(&child);
         h.onDestroy = [kept](Hostile&) {
             if (kept) kept->transform().SetParent(nullptr);
         };
     },
     [] { EXPECT_EQ(GameObject::Find("Child"), nullptr); }, true},
    {"ReparentAnOutsiderUnderItInOnDisable",
     [](Hostile& h, GameObject&) { h.onDisable = [](Hostile& self) {
         // Under SceneLoad the outsider is doomed as well, so the lookup may find nothing.
         if (GameObject* outsider = GameObject::Find("Outsider"))
             outsider->transform().SetParent(&self.transform());
     }; },
     [] {
         GameObject* outsider = GameObject::Find("Outsider");
         ASSERT_NE(outsider, nullptr);
         EXPECT_EQ(outsider->transform().parent(), nullptr);
     },
     true},
    {"DestroyImmediateItselfInOnDestroy",
     [](Hostile& h, GameObject&) { h.onDestroy = [](Hostile& self) {
         // Asking again for a destruction that is already running must be harmless and silent,
         // hence no expected error.
         GameObject::DestroyImmediate(&self.gameObject());
     }; },
     [] { EXPECT_EQ(GameObject::Find("Doomed"), nullptr); }, false},
    {"DestroyImmediateAnOutsiderInOnDestroy",
     [](Hostile& h, GameObject&) { h.onDestroy = [](Hostile&) {
         GameObject::DestroyImmediate(GameObject::Find("Outsider"));
     }; },
     [] { EXPECT_EQ(GameObject::Find("Outsider"), nullptr); }, false},
    {"ActivateTheChildInOnDisable",
     [](Hostile& h, GameObject& child) {
         // The child is put to sleep while arming, so that SetActive(true) in the hook is a real
         // change, made while its parent is being torn down. The child must still go with the
         // parent.
         child.SetActive(false);
         Ref<GameObject> kept(&child);
         h.onDisable = [kept](Hostile&) {
             if (kept) kept->SetActive(true);
         };
     },
     [] { EXPECT_EQ(GameObject::Find("Child"), nullptr); }, false},
};

class HostileDestroy
    : public ::testing::TestWithParam<std::tuple<std::size_t, DestroyKind>> {
protected:
    // Optional so that the Shutdown kind can end the app inside the test body and still make an
    // assertion afterwards.
    std::optional<App> app{std::in_place};

    const HostileCase& Case() const { return kDestroyCases[std::get<0>(GetParam())]; }
    DestroyKind Kind() const { return std::get<1>(GetParam()); }
};

// Builds a doomed object with a child, and an outsider beside them, arms the hook, destroys the
// doomed object in the way the parameter asks, and then checks the world twice with a frame in
// between.
TEST_P(HostileDestroy, LeavesTheWorldWhole) {
    LogCapture log;
    // The new scene leaves an object behind, which proves later that the load really took place.
    app->scenes().RegisterScene("Next", [] { GameObject::Create("NextScene"); });
    GameObject* doomed = GameObject::Create("Doomed");
    GameObject* child = GameObject::Create("Child", &doomed->transform());
    child->AddComponent<Plain>();
    GameObject* outsider = GameObject::Create("Outsider");
    // Under SceneLoad the outsider is left unprotected and goes with the old scene. That is why
    // the case's own check, which may expect the outsider to survive, is not run for that kind.
    if (Kind() != DestroyKind::SceneLoad) GameObject::DontDestroyOnLoad(outsider);
    auto* hostile = doomed->AddComponent<Hostile>();
    Case().arm(*hostile, *child);
    // The armed component lives through one ordinary frame first, so it has been started before it
    // is destroyed.
    app->Frame();

    switch (Kind()) {
        case DestroyKind::Destroy:
            GameObject::Destroy(doomed);
            app->Frame();
            break;
        case DestroyKind::DestroyWithDelay:
            GameObject::Destroy(doomed, 0.05);
            // A delay of 0.05 seconds is three frames of a sixtieth of a second, so four frames
            // leave one to spare.
            app->RunFrames(4);
            break;
        case DestroyKind::DestroyImmediate:
            GameObject::DestroyImmediate(doomed);
            break;
        case DestroyKind::SceneLoad:
            // The request alone is not relied on; the frame that follows carries the load out.
            SceneManager::LoadScene("Next");
            app->Frame();
            break;
        case DestroyKind::Shutdown:
            app.reset();  // everything goes; ASan watches the memory
            // Without an app there is no current world, and everything after the switch needs one,
            // so this kind returns here.
            EXPECT_EQ(World::TryCurrent(), nullptr);
            return;
    }
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    ExpectConsistent(app->world());
    if (Kind() == DestroyKind::SceneLoad) {
        EXPECT_NE(GameObject::Find("NextScene"), nullptr);
    } else {
        Case().check();
    }
    if (Case().logsError && Kind() != DestroyKind::SceneLoad) {
        EXPECT_GE(log.ErrorCount(), 1) << log.All();
    }
    if (!Case().logsError) {
        EXPECT_EQ(log.ErrorCount(), 0) << log.All();
    }
    // One more frame must run over what the hook left behind without upsetting the counts.
    app->Frame();
    ExpectConsistent(app->world());
}

std::string DestroyCaseName(
    const ::testing::TestParamInfo<std::tuple<std::size_t, DestroyKind>>& info) {
    // Indexed by the value of DestroyKind, so the order must match the enum's. Row 0 with
    // SceneLoad, which is 3, gives "AddComponentInOnDisable_SceneLoad".
    static const char* const kinds[] = {"Destroy", "DestroyWithDelay", "DestroyImmediate",
                                        "SceneLoad", "Shutdown"};
    return std::string(kDestroyCases[std::get<0>(info.param)].name) + "_" +
           kinds[static_cast<int>(std::get<1>(info.param))];
}

// Eight rows by five kinds make 40 tests.
INSTANTIATE_TEST_SUITE_P(
    HooksByKinds, HostileDestroy,
    ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kDestroyCases)),
                       ::testing::Values(DestroyKind::Destroy, DestroyKind::DestroyWithDelay,
                                         DestroyKind::DestroyImmediate, DestroyKind::SceneLoad,
                                         DestroyKind::Shutdown)),
    DestroyCaseName);

// ---------------------------------------------------------------------------
// An object destroyed at once from inside its own activation.

enum class Activation { AddComponent, SetActive, Instantiate, SetParentUnderActive };
// Says which of the two waking hooks destroys the object.
enum class WakeHook { Awake, OnEnable };

class DestroyedWhileWaking
    : public ::testing::TestWithParam<std::tuple<Activation, WakeHook>> {
protected:
    App app;
};

// Each way of waking an object is tried with each hook. Afterwards the victim is looked up by
// name, since the pointers to it may no longer be used.
TEST_P(DestroyedWhileWaking, EndsTheWalkCleanly) {
    const auto [activation, hook] = GetParam();
    const Hostile::Hook destroy = [](Hostile& self) {
        GameObject::DestroyImmediate(&self.gameObject());
    };
    auto addHostile = [&](GameObject& object) {
        // The constructor takes Awake first and OnEnable second; the nullptr leaves the other hook
        // empty.
        return hook == WakeHook::Awake ? object.AddComponent<Hostile>(destroy, nullptr)
                                       : object.AddComponent<Hostile>(nullptr, destroy);
    };
    // A sibling component after the hostile one, and a child below: neither
    // may be woken once the object is gone.
    auto build = [&](GameObject& object) {
        // Build is called only on objects that are asleep. On an active one the hook would fire
        // inside this call, and the next lines would use a destroyed object.
        addHostile(object);
        object.AddComponent<Plain>();
        GameObject::Create("Victim child", &object.transform())->AddComponent<Plain>();
    };
    switch (activation) {
        case Activation::AddComponent:
            // The object is active, so it ends inside AddComponent, which must return null rather
            // than a pointer to the dead component. Nothing more can be added to it, so build is
            // not used here.
            EXPECT_EQ(addHostile(*GameObject::Create("Victim")), nullptr);
            break;
        case Activation::SetActive: {
            GameObject* object = GameObject::Create("Victim");
            // Put to sleep first, so that the whole tree stands before the first hook runs, inside
            // SetActive(true).
            object->SetActive(false);
            build(*object);
            object->SetActive(true);
            break;
        }
        case Activation::Instantiate: {
            // The original sleeps under an inactive shelf; the copy is made at
            // the root, awake, and ends itself while it wakes.
            GameObject* shelf = GameObject::Create("Shelf");
            shelf->SetActive(false);
            GameObject* original = GameObject::Create("Victim", &shelf->transform());
            build(*original);
            // The copy destroys itself before Instantiate returns, so the caller must get null.
            // The original is untouched and goes with the shelf.
            EXPECT_EQ(GameObject::Instantiate(*original), nullptr);
            GameObject::DestroyImmediate(shelf);
            break;
        }
        case Activation::SetParentUnderActive: {
            GameObject* sleeping = GameObject::Create("Sleeping parent");
            sleeping->SetActive(false);
            GameObject* object = GameObject::Create("Victim", &sleeping->transform());
            build(*object);
            // Leaving the inactive parent makes the object active, so its hooks run, and destroy
            // it, inside SetParent.
            object->transform().SetParent(nullptr);
            GameObject::DestroyImmediate(sleeping);
            break;
        }
    }
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(GameObject::Find("Victim child"), nullptr);
    ExpectConsistent(app.world());
    app.Frame();
    ExpectConsistent(app.world());
}

INSTANTIATE_TEST_SUITE_P(ActivationsByHooks, DestroyedWhileWaking,
                         ::testing::Combine(::testing::Values(Activation::AddComponent,
                                                              Activation::SetActive,
                                                              Activation::Instantiate,
                                                              Activation::SetParentUnderActive),
                                            ::testing::Values(WakeHook::Awake,
                                                              WakeHook::OnEnable)));

// ---------------------------------------------------------------------------
// The guard's report after the hook destroyed its own target.

class SelfDestroyingThrower : public Behaviour {
protected:
    // The exception leaves a hook whose object has already been destroyed, yet the report must
    // still name that object.
    void Update() override {
        GameObject::DestroyImmediate(&gameObject());
        throw std::runtime_error("after the end");
    }
};

class GrowingCaller : public Behaviour {
public:
    // Invoke finds its method by name, so both names are bound before a call is made.
    GrowingCaller() {
        BindCall("Overflow", &GrowingCaller::Overflow);
        BindCall("Filler", &GrowingCaller::Filler);
    }

private:
    // The fillers are due 1 to 64 seconds ahead, far beyond the three frames of the test, so they
    // only lengthen the list and never run.
    void Overflow() {
        // The list of calls grows under the running one, then it fails.
        for (int i = 0; i < 64; ++i) Invoke("Filler", 1 + i);
        throw std::runtime_error("overflowed");
    }
    void Filler() {}
};

TEST(GuardedErrorPath, ReportsATargetThatDestroyedItselfBeforeThrowing) {
    LogCapture log;
    App app;
    GameObject::Create("Bomb")->AddComponent<SelfDestroyingThrower>();
    app.RunFrames(2);
    // Two frames but one report: the bomb is gone after its first Update and is not called again.
    EXPECT_EQ(log.Errors({"Update", "'Bomb'", "after the end"}), 1) << log.All();
    EXPECT_EQ(GameObject::Find("Bomb"), nullptr);
    ExpectConsistent(app.world());
}

TEST(GuardedErrorPath, ReportsACallByNameWhoseListGrewUnderIt) {
    LogCapture log;
    App app;
    // The delay of 0.01 seconds is shorter than a frame, so the call falls due well within the
    // three frames.
    GameObject::Create("Caller")->AddComponent<GrowingCaller>()->Invoke("Overflow", 0.01);
    app.RunFrames(3);
    EXPECT_EQ(log.Errors({"Overflow", "'Caller'", "overflowed"}), 1) << log.All();
}

}  // namespace
}  // namespace crumble
