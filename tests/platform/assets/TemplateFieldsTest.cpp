/*
 * Checks how a component's reader takes typed values, assets and references out of a template's
 * JSON, and what is logged when a value does not fit. Build stores the test's lambda in g_reader,
 * wraps the given fields in a small template, then parses and instantiates it, and the registered
 * Holder hands its TemplateFields to that lambda. CheckShapes sends whole tables of values through
 * Build. One rule runs through the tests: a value that cannot be used makes the read return false,
 * leaves the variable untouched and is reported with its field's name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "AssetsTestSupport.h"
#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"

namespace crumble {
namespace {

using test::kFixtures;
using test::LogLines;
using test::Probe;

// A component whose reader is whatever the test needs at the moment.
class Holder : public Component {};
// A global, because Holder is registered once per process while each test brings its own reader.
std::function<void(TemplateFields&)> g_reader;

// The template text is built in memory, so this is only the name that Parse is given and that the
// messages must repeat.
constexpr const char* kTemplateName = "tests/holder.json";

class TemplateFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetFolder(kFixtures);
        test::RegisterProbe();
        log.Clear();  // only what the template says counts
        static const bool registered = [] {
            ComponentRegistry::Register<Holder>("Holder", [](Holder&, TemplateFields& fields) {
                // Calling an empty std::function throws, so a Holder built while no reader is set
                // reads nothing.
                if (g_reader) g_reader(fields);
            });
            return true;
        }();
        (void)registered;
    }
    // The readers capture locals of the test by reference, so none may be left behind when the
    // test is over.
    void TearDown() override { g_reader = nullptr; }

    // Instantiates { "name": "Root", <tree>, "components": [{ "type": "Holder", <fields> }] }
    // with `read` as the Holder's reader.
    GameObject* Build(const std::string& fields, const std::function<void(TemplateFields&)>& read,
                      const std::string& tree = R"("children": [])") {
        g_reader = read;
        // The comma after the type is added only when there are fields, since JSON allows no
        // trailing comma. The field "v": 3 gives { "type": "Holder", "v": 3} as the one component
        // of Root.
        const std::string text = R"({ "name": "Root", )" + tree +
                                 R"(, "components": [ { "type": "Holder")" +
                                 (fields.empty() ? "" : ", " + fields) + "} ] }";
        const auto made = ObjectTemplate::Parse(text, kTemplateName);
        // A test text that does not parse ends the test with the parser's message.
        if (!made) throw std::runtime_error(made.error());
        return made.value()->Instantiate();
    }

    LogLines log;
    App app;
};

// One value of one shape: read into a sentinel, then either the value or the sentinel.
template <class T>
struct Shape {
    // Raw JSON, pasted in after the key, so a string value has to bring its own quotes.
    const char* json;
    bool ok;
    // Not looked at when ok is false, because the sentinel is expected then.
    T expected;
};

// Build is a protected member of the fixture and out of reach for a free function, so the caller
// passes it in as a callable. The sentinel should differ from the values expected, or a read that
// wrote nothing could pass.
template <class T>
void CheckShapes(TemplateFieldsTest& test, LogLines& log, const std::vector<Shape<T>>& cases,
                 T sentinel,
                 const std::function<GameObject*(
                     const std::string&, const std::function<void(TemplateFields&)>&)>& build) {
    for (const Shape<T>& c : cases) {
        SCOPED_TRACE(c.json);
        log.Clear();
        // A fresh copy for each case, so a value read earlier cannot hide a read that failed to
        // write.
        T out = sentinel;
        bool read = false;
        build(std::string(R"("v": )") + c.json,
              [&](TemplateFields& f) { read = f.Read("v", out); });
        EXPECT_EQ(read, c.ok);
        EXPECT_EQ(out, c.ok ? c.expected : sentinel);
        const int errors = log.Errors({kTemplateName, "\"Root\"", "Holder", "\"v\"", "expected"});
        EXPECT_EQ(errors, c.ok ? 0 : 1) << log.All();
        // The total must equal the matching errors, so a bad value gives one message and a good
        // one none.
        EXPECT_EQ(log.Errors(), errors) << log.All();
    }
    (void)test;
}

// Expands inside a test body, where this is the test and Build may be called. The lambda leaves
// out Build's third parameter, so these cases use the default tree without children.
#define BUILD                                                                     \
    [this](const std::string& f, const std::function<void(TemplateFields&)>& r) { \
        return Build(f, r);                                                       \
    }

TEST_F(TemplateFieldsTest, NumbersFlagsAndStrings) {
    // A number written with a decimal point passes when it is whole: 4.0 gives 4, while 3.5 is
    // refused. 10000000000 is above 2147483647, the largest 32-bit int, and is refused instead of
    // being cut down.
    CheckShapes<int>(*this, log,
                     {{"3", true, 3},
                      {"-12", true, -12},
                      {"4.0", true, 4},
                      {"3.5", false, 0},
                      {"\"3\"", false, 0},
                      {"10000000000", false, 0},
                      {"null", false, 0}},
                     99, BUILD);
    // With only two values the sentinel has to equal one of them. The "false" case shows that a
    // read does write, and the refused 1 shows that true is left alone.
    CheckShapes<bool>(*this, log,
                      {{"true", true, true}, {"false", true, false}, {"1", false, false}}, true,
                      BUILD);
    CheckShapes<float>(*this, log, {{"1.25", true, 1.25f}, {"2", true, 2.0f}, {"\"x\"", false, 0}},
                       -1.0f, BUILD);
    // Exact comparison works here because the JSON text and the literal both round 0.1 to the same
    // nearest double.
    CheckShapes<double>(*this, log, {{"0.1", true, 0.1}, {"[0.1]", false, 0}}, -1.0, BUILD);
    CheckShapes<std::string>(*this, log,
                             {{"\"text\"", true, "text"}, {"\"\"", true, ""}, {"5", false, ""}},
                             "sentinel", BUILD);
}

TEST_F(TemplateFieldsTest, Vectors) {
    CheckShapes<Vector2>(*this, log,
                         {{"[1, 2]", true, {1, 2}},
                          {"[1]", false, {}},
                          {"[1, 2, 3]", false, {}},
                          {"[\"a\", 2]", false, {}},
                          {"{\"x\": 1}", false, {}}},
                         {9, 9}, BUILD);
    // Two numbers are enough for a Vector3 and z becomes 0. The sentinel's 9 would show if z were
    // merely left alone. A Vector2 is stricter and takes exactly two.
    CheckShapes<Vector3>(*this, log,
                         {{"[1, 2, 3]", true, {1, 2, 3}},
                          {"[1, 2]", true, {1, 2, 0}},
                          {"[1]", false, {}},
                          {"[1, 2, 3, 4]", false, {}},
                          {"3", false, {}}},
                         {9, 9, 9}, BUILD);
}

TEST_F(TemplateFieldsTest, Colours) {
    // Hex colours need six or eight digits in either case, so #FFF is refused. In #ff800040 the
    // pairs are 255, 128, 0 and an alpha of 64. Arrays take three or four parts, with alpha 1 when
    // it is left out, and a part of 2 is out of range.
    CheckShapes<Color>(*this, log,
                       {{"\"#FF8000\"", true, Color::FromRgba8(255, 128, 0)},
                        {"\"#ff800040\"", true, Color::FromRgba8(255, 128, 0, 64)},
                        {"[0.5, 0.25, 1]", true, {0.5f, 0.25f, 1, 1}},
                        {"[0, 0, 0, 0.5]", true, {0, 0, 0, 0.5f}},
                        {"\"#GG0000\"", false, {}},
                        {"\"#FFF\"", false, {}},
                        {"\"red\"", false, {}},
                        {"[2, 0, 0]", false, {}},
                        {"[0, 0]", false, {}}},
                       Color{0.1f, 0.2f, 0.3f, 0.4f}, BUILD);
}

TEST_F(TemplateFieldsTest, AbsentKeysLeaveDefaultsQuietly) {
    int out = 5;
    // Both flags start as true, so finding them false also proves that the reader ran.
    bool has = true;
    bool read = true;
    Build("", [&](TemplateFields& f) {
        has = f.Has("v");
        read = f.Read("v", out);
    });
    EXPECT_FALSE(has);
    EXPECT_FALSE(read);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(log.Errors() + log.Warnings(), 0) << log.All();
}

TEST_F(TemplateFieldsTest, KeysNobodyReadsAreWarnedAboutUnlessTheRawJsonWasTaken) {
    Build(R"("speed": 1, "sped": 2, "colour": 3)", [](TemplateFields& f) {
        double speed = 0;
        f.Read("speed", speed);
    });
    // The two unread keys share one warning and are listed alphabetically: "colour" comes first
    // although it was written last.
    EXPECT_EQ(log.Warnings({kTemplateName, "\"Root\"", "Holder", "\"colour\", \"sped\""}), 1)
        << log.All();
    EXPECT_EQ(log.Warnings({"\"speed\""}), 0) << log.All();

    log.Clear();
    int fromRaw = 0;
    // Once a reader takes the raw JSON, its use of single keys can no longer be followed, so the
    // unread key brings no warning.
    Build(R"("custom": {"deep": 4})",
          [&](TemplateFields& f) { fromRaw = f.raw()["custom"]["deep"].get<int>(); });
    EXPECT_EQ(fromRaw, 4);
    EXPECT_EQ(log.Warnings(), 0) << log.All();
}

TEST_F(TemplateFieldsTest, AssetsLoadThroughTheCache) {
    std::shared_ptr<TextAsset> text;
    // Starts with an asset, so the null checked below must have been written by ReadAsset, which
    // also returns true for it.
    std::shared_ptr<TextAsset> none = std::make_shared<TextAsset>("placeholder");
    bool readNone = false;
    Build(R"("text": "Text/plain", "none": "")", [&](TemplateFields& f) {
        f.ReadAsset("text", text);
        readNone = f.ReadAsset("none", none);
    });
    ASSERT_NE(text, nullptr);
    // The same pointer, not just equal text, shows that the field and a direct load share one
    // cache entry.
    EXPECT_EQ(text, Resources::Load<TextAsset>("Text/plain"));
    EXPECT_TRUE(readNone);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(TemplateFieldsTest, AnAssetThatDoesNotLoadIsNamedWithItsField) {
    // One shared object for both variables, so comparing pointers afterwards shows whether either
    // was replaced.
    const auto keep = std::make_shared<TextAsset>("kept");
    std::shared_ptr<TextAsset> missing = keep;
    std::shared_ptr<TextAsset> wrong = keep;
    Build(R"("missing": "Text/nothing", "wrong": 12)", [&](TemplateFields& f) {
        EXPECT_FALSE(f.ReadAsset("missing", missing));
        EXPECT_FALSE(f.ReadAsset("wrong", wrong));
    });
    EXPECT_EQ(missing, keep);
    EXPECT_EQ(wrong, keep);
    EXPECT_EQ(log.Errors({"\"Text/nothing\"", "no such file"}), 1) << log.All();  // the loader's
    // A missing asset is logged twice: the loader names the path, and this second error adds the
    // template and the field that asked for it.
    EXPECT_EQ(log.Errors({kTemplateName, "\"missing\"", "\"Text/nothing\""}), 1) << log.All();
    EXPECT_EQ(log.Errors({kTemplateName, "\"wrong\"", "path"}), 1) << log.All();
}

TEST_F(TemplateFieldsTest, ReferencesResolveToObjectsTransformsAndComponents) {
    Ref<GameObject> root;
    Ref<GameObject> leaf;
    Ref<Transform> middle;
    Ref<Probe> probe;
    // Bound to an object at first, so that the null in the JSON has something to clear.
    Ref<GameObject> cleared = GameObject::Create("Elsewhere");
    // The type of the Ref decides what a path yields: "A/B" is the object itself for leaf and its
    // Probe for probe. B is inactive, which hinders neither.
    Build(R"("root": "", "leaf": "A/B", "middle": "A", "probe": "A/B", "cleared": null)",
          [&](TemplateFields& f) {
              f.ReadRef("root", root);
              f.ReadRef("leaf", leaf);
              f.ReadRef("middle", middle);
              f.ReadRef("probe", probe);
              f.ReadRef("cleared", cleared);
          },
          R"("children": [ { "name": "A", "children": [
                 { "name": "B", "active": false, "components": [ { "type": "Probe" } ] } ] } ])");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Root");
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->name(), "B");
    EXPECT_EQ(middle.get(), &root->transform().Find("A")->gameObject().transform());
    EXPECT_EQ(probe.get(), leaf->GetComponent<Probe>());
    EXPECT_FALSE(cleared);
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(TemplateFieldsTest, AReferenceThatLeadsNowhereIsNamedWithItsField) {
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // All three start out bound to a real object, so a failed read that cleared its reference
    // would be caught below.
    Ref<GameObject> lost = elsewhere;
    Ref<Probe> noProbe = elsewhere->AddComponent<Probe>();
    Ref<GameObject> notAPath = elsewhere;
    // The three fail differently: no object at the path, an object without the wanted component,
    // and a value that is not a path at all.
    Build(R"("lost": "A/Nope", "noProbe": "A", "notAPath": 3)",
          [&](TemplateFields& f) {
              // The answer comes from the call itself, so paths are followed while the reader
              // runs, and the objects they name must exist by then.
              EXPECT_FALSE(f.ReadRef("lost", lost));
              EXPECT_FALSE(f.ReadRef("noProbe", noProbe));
              EXPECT_FALSE(f.ReadRef("notAPath", notAPath));
          },
          R"("children": [ { "name": "A" } ])");
    EXPECT_EQ(lost.get(), elsewhere);
    EXPECT_EQ(noProbe.get(), elsewhere->GetComponent<Probe>());
    EXPECT_EQ(notAPath.get(), elsewhere);
    EXPECT_EQ(log.Errors({kTemplateName, "\"Root\"", "\"lost\"", "\"A/Nope\""}), 1) << log.All();
    EXPECT_EQ(log.Errors({kTemplateName, "\"noProbe\"", "\"A\"", "Probe"}), 1) << log.All();
    EXPECT_EQ(log.Errors({kTemplateName, "\"notAPath\""}), 1) << log.All();
    EXPECT_EQ(log.Errors(), 3) << log.All();
}

TEST_F(TemplateFieldsTest, AReaderThatThrowsIsLoggedAndTheObjectStillWakes) {
    // at() throws when a key is absent, unlike Read, which returns false.
    GameObject* root = Build(R"("v": 1)", [](TemplateFields& f) { (void)f.raw().at("absent"); });
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeInHierarchy());
    // The component stays on the object even though its reader did not finish.
    EXPECT_NE(root->GetComponent<Holder>(), nullptr);
    EXPECT_EQ(log.Errors({kTemplateName, "\"Root\"", "Holder"}), 1) << log.All();
}

}  // namespace
}  // namespace crumble
