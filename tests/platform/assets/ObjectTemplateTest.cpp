/*
 * Checks that JSON templates become trees of game objects with the right names, order, flags,
 * layers, transforms, component fields and references. Make loads a template through Resources and
 * instantiates it, Child walks down to a descendant, and Probe tells what it held when it woke.
 * Much of this rests on one order: fields and references are filled first, and Awake runs only
 * once the object is active together with its parents. The last tests use faulty files and compare
 * the log with the file, object and key at fault.
 */
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"

namespace crumble {
namespace {

using test::kFixtures;
using test::LogLines;
using test::Probe;

class ObjectTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetFolder(kFixtures);
        test::RegisterProbe();
        log.Clear();  // only what the template says counts
    }

    GameObject* Make(std::string_view path, Transform* parent = nullptr) {
        const auto made = Resources::Load<ObjectTemplate>(path);
        // A failed load gives null, which is why the tests assert on the root before they use it.
        return made ? made->Instantiate(parent) : nullptr;
    }
    static GameObject& Child(GameObject* root, std::string_view path) {
        Transform* found = root->transform().Find(path);
        // ASSERT cannot be used in a function that returns a value. An exception ends the test as
        // a failure instead, and callers can use the reference without a check.
        if (!found) throw std::runtime_error("no child " + std::string(path));
        return found->gameObject();
    }

    LogLines log;
    App app;
};

std::vector<std::string> ChildNames(const GameObject& object) {
    std::vector<std::string> names;
    for (const Transform* child : object.transform().children()) names.push_back(child->name());
    return names;
}

using Names = std::vector<std::string>;

TEST_F(ObjectTemplateTest, BuildsTheTreeWithNamesAndChildOrder) {
    GameObject* root = Make("Prefabs/panel");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Panel");
    // Without a parent argument the new tree stands at the top level.
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(ChildNames(*root), (Names{"Content", "Footer"}));
    EXPECT_EQ(ChildNames(Child(root, "Content")), (Names{"ButtonClose", "Hidden"}));
    EXPECT_EQ(log.Errors(), 0) << log.All();
    EXPECT_EQ(log.Warnings(), 0) << log.All();
}

TEST_F(ObjectTemplateTest, ActiveFlagsAndLayersAreEachObjectsOwn) {
    GameObject* root = Make("Prefabs/panel");
    ASSERT_NE(root, nullptr);
    struct Expect {
        const char* path;
        bool active;
        int layer;
    };
    // A child does not take its parent's layer: Content is on Default while its own child
    // ButtonClose is on FX. The active flag is likewise the object's own, so Hidden alone is
    // false.
    const Expect cases[] = {
        {"", true, Layers::UI},
        {"Content", true, Layers::Default},
        {"Content/ButtonClose", true, Layers::FX},
        {"Content/Hidden", false, Layers::Default},
        {"Footer", true, Layers::Default},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject& object = Child(root, c.path);
        EXPECT_EQ(object.activeSelf(), c.active);
        EXPECT_EQ(object.layer(), c.layer);
    }
    // GetComponent also finds components on an inactive object, so the fields can be checked
    // before any wake.
    Probe* hidden = Child(root, "Content/Hidden").GetComponent<Probe>();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->awakes, 0);
    EXPECT_EQ(hidden->label, "hidden");  // read even though it sleeps
}

TEST_F(ObjectTemplateTest, TransformValuesAreLocal) {
    Transform& holder = GameObject::Create("Holder")->transform();
    // Moves the parent away from the origin so that local and world values differ: the root's
    // local x is 1, while its world x would be 11.
    holder.SetLocalPosition({10, 0, 0});
    GameObject* root = Make("Prefabs/panel", &holder);
    ASSERT_NE(root, nullptr);
    const Transform& t = root->transform();
    EXPECT_EQ(t.parent(), &holder);
    EXPECT_EQ(t.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(t.localScale(), Vector3(2, 3, 1));
    // The root is turned by 90 degrees about z, so a world angle for Content would be 135. The 45
    // expected below shows that each level keeps its own local values.
    const Transform& content = Child(root, "Content").transform();
    EXPECT_EQ(content.localPosition(), Vector3(0, -1, 0));
    EXPECT_EQ(content.localEulerAngles(), Vector3(0, 0, 45));
    EXPECT_EQ(content.localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(Child(root, "Footer").transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(ObjectTemplateTest, AwakeSeesTheFieldsAndTheResolvedReferences) {
    GameObject* root = Make("Prefabs/panel");
    ASSERT_NE(root, nullptr);
    const Probe* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_DOUBLE_EQ(probe->speed, 1.5);
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->tint, Color::FromRgba8(255, 0, 0, 128));
    EXPECT_EQ(probe->offset, Vector2(4, 5));
    // One wake and one enable: filling in the fields does not wake the component a second time.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 1);
    // These copies were made inside Awake, so they prove that the values and the reference were
    // set before it ran, not just before Instantiate returned.
    EXPECT_EQ(probe->labelAtAwake, "root");
    EXPECT_EQ(probe->countAtAwake, 7);
    EXPECT_TRUE(probe->targetAtAwake);
}

TEST_F(ObjectTemplateTest, ReferencesPointIntoTheirOwnInstance) {
    GameObject* first = Make("Prefabs/panel");
    // A second instance of the same template, so a reference that was resolved once and then
    // shared would point into the wrong tree for one of the two.
    GameObject* second = Make("Prefabs/panel");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (GameObject* root : {first, second}) {
        const Probe* probe = root->GetComponent<Probe>();
        GameObject& close = Child(root, "Content/ButtonClose");
        EXPECT_EQ(probe->target.get(), &close);
        EXPECT_EQ(probe->self.get(), &root->transform());
        // The reference to a component leads to the Probe on ButtonClose, the same object that
        // target names.
        EXPECT_EQ(probe->closer.get(), close.GetComponent<Probe>());
        EXPECT_EQ(close.GetComponent<Probe>()->label, "close");
    }
}

TEST_F(ObjectTemplateTest, AnInactiveRootStaysAsleepUntilActivated) {
    const auto asleep = Resources::Load<ObjectTemplate>("Prefabs/asleep");
    ASSERT_NE(asleep, nullptr);
    // Uses the free function, where Make calls the template's own method.
    GameObject* root = Instantiate(*asleep);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeSelf());
    Probe* probe = root->GetComponent<Probe>();
    EXPECT_EQ(probe->awakes, 0);
    root->SetActive(true);
    // Activation wakes the component once, and the label from the template is already in place by
    // then.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->labelAtAwake, "asleep");
}

TEST_F(ObjectTemplateTest, UnderAnInactiveParentTheTreeWaitsForIt) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* root = Make("Prefabs/panel", &parent->transform());
    ASSERT_NE(root, nullptr);
    // activeSelf is the object's own flag and stays true. The inactive parent only holds back the
    // wake, which comes when the parent is activated.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->GetComponent<Probe>()->awakes, 0);
    parent->SetActive(true);
    EXPECT_EQ(root->GetComponent<Probe>()->labelAtAwake, "root");
}

TEST_F(ObjectTemplateTest, MistakesAreNamedAndTheRestIsStillBuilt) {
    GameObject* root = Make("Prefabs/mistakes");
    ASSERT_NE(root, nullptr);
    // The messages are expected to hold the file's full path, not just the asset path passed to
    // Make.
    const std::string file = (kFixtures / "Prefabs/mistakes.json").string();

    EXPECT_EQ(log.Errors({file, "\"Mistakes\"", "\"layer\"", "Nowhere"}), 1) << log.All();
    // A layer name that is not known leaves the object on Default instead of stopping the build.
    EXPECT_EQ(root->layer(), Layers::Default);
    // A key that nothing reads is only a warning, while a known key with a bad value is an error.
    EXPECT_EQ(log.Warnings({file, "\"Mistakes\"", "\"colour\""}), 1) << log.All();

    EXPECT_EQ(log.Errors({file, "\"Mistakes\"", "Probe", "\"count\"", "whole number"}), 1)
        << log.All();
    EXPECT_EQ(log.Errors({file, "\"Mistakes\"", "unknown component type", "\"NoSuchThing\""}), 1)
        << log.All();
    EXPECT_EQ(log.Warnings({file, "\"Mistakes\"", "Probe", "\"spede\""}), 1) << log.All();
    const std::vector<Probe*> probes = root->GetComponents<Probe>();
    // Both Probes exist although the same object also lists a component type that cannot be built.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->count, 0);  // the bad value left the default
    EXPECT_EQ(probes[0]->label, "kept");
    EXPECT_EQ(probes[1]->label, "second");

    EXPECT_EQ(log.Errors({file, "\"Mistakes/Child\"", "transform.position"}), 1) << log.All();
    // The refused position leaves the child at the origin, and the child itself is still built.
    EXPECT_EQ(Child(root, "Child").transform().localPosition(), Vector3(0, 0, 0));
    // The four are the layer, the count, the component type and the child's position. Checking the
    // total rules out follow-on messages about the same mistakes.
    EXPECT_EQ(log.Errors(), 4) << log.All();
}

// The path that is asked for, the file the error must name, and a piece of the reason it must
// give.
struct BadFile {
    const char* path;
    const char* file;
    const char* problem;
};

TEST_F(ObjectTemplateTest, AFileThatIsNoTemplateIsAnErrorWithThePath) {
    // The cases fail at three different stages: parsing the text, checking the shape of its top
    // level, and finding the file.
    const BadFile cases[] = {
        {"Prefabs/malformed", "Prefabs/malformed.json", "line 5, column 3"},
        {"Prefabs/array", "Prefabs/array.json", "a template is a JSON object"},
        {"Prefabs/missing", "Prefabs/missing.json", "no such file"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case expects exactly one error, so those of the case before must go.
        log.Clear();
        EXPECT_EQ(Resources::Load<ObjectTemplate>(c.path), nullptr);
        EXPECT_EQ(log.Errors({c.path, c.file, c.problem}), 1) << log.All();
    }
}

}  // namespace
}  // namespace crumble
