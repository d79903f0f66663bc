/*
 * Checks animation assets on their way in from files: a controller and its clip through Resources,
 * an animator built from an object template, and the errors of loads that fail. PulseCounter takes
 * the animation events of the sample controller, so a test can tell that the clip really played.
 * The broken-file test writes its own files to a temporary folder and runs the loaders of four
 * asset kinds through one table. An App is made first in each test, before anything is loaded or
 * instantiated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/anim/AnimFixture.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

using namespace test;

// Counts the sample controller's pulses.
class PulseCounter : public Component, public AnimationEventReceiver {
public:
    // The event is found by this string, not by the method's name, so it has to match the function
    // name in the sample's data.
    PulseCounter() { BindAnimationEvent("OnPulse", &PulseCounter::OnPulse); }
    int pulses = 0;

private:
    void OnPulse() { ++pulses; }
};

TEST(AnimatorFile, TheSampleControllerLoadsWithItsClipFile) {
    App app(AnimSettings());
    LogLines log;
    const auto controller = Resources::Load<AnimatorController>("Animations/Test/pulse");
    // The log may be empty when the load fails, so it is checked before front() is used for the
    // message.
    ASSERT_NE(controller, nullptr) << (log.lines.empty() ? "" : log.lines.front());
    EXPECT_EQ(controller->states()[static_cast<std::size_t>(controller->defaultState())].name,
              "Idle");
    const int wobble = controller->FindState("Wobble");
    // FindState gives an index, negative when there is no such state; the test stops here because
    // the cast below would turn a negative one into a huge index.
    ASSERT_GE(wobble, 0);
    const auto& clip = controller->states()[static_cast<std::size_t>(wobble)].clip;
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length(), 36000);
    // Comparing the shared pointers compares addresses: the clip the controller refers to and the
    // one loaded by path must be the same object, not two equal copies.
    EXPECT_EQ(clip, Resources::Load<AnimationClip>("Animations/Test/wobble")) << "one shared clip";
}

TEST(AnimatorFile, ATemplateAnimatorPlaysItsController) {
    App app(AnimSettings());
    LogLines log;
    const auto scene = ObjectTemplate::Parse(R"({ "name": "Piece", "components": [
        { "type": "SpriteRenderer", "sprite": "Textures/test/piece1_blue" },
        { "type": "Animator", "controller": "Animations/Test/pulse", "speed": 2 } ] })",
                                             "piece.json");
    ASSERT_TRUE(scene.ok()) << scene.error();
    GameObject* piece = scene.value()->Instantiate();
    // Added before the first frame runs, so no pulse can go by uncounted.
    auto* counter = piece->AddComponent<PulseCounter>();
    auto* animator = piece->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_DOUBLE_EQ(animator->speed(), 2);
    // 36 frames are 0.6 s of clock time, which speed 2 doubles.
    app.RunFrames(36);  // 1.2 s of the clip at double speed: one pulse
    EXPECT_EQ(counter->pulses, 1);
    animator->SetTrigger("Pop");
    app.Frame();
    EXPECT_TRUE(animator->IsInState("Pop"));
    app.RunFrames(5);  // 0.166 s of Pop: half transparent on the way to 0.5
    EXPECT_LT(piece->GetComponent<SpriteRenderer>()->color().a, 1);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(AnimatorFile, AMissingOrBrokenControllerIsLoggedWithItsPath) {
    App app(AnimSettings());
    LogLines log;
    const auto scene = ObjectTemplate::Parse(R"({ "name": "Piece", "components": [
        { "type": "Animator", "controller": "Animations/Test/missing" } ] })",
                                             "piece.json");
    ASSERT_TRUE(scene.ok()) << scene.error();
    GameObject* piece = scene.value()->Instantiate();
    ASSERT_NE(piece, nullptr);
    // The bad path costs only the controller: the object and its Animator component are still
    // made.
    EXPECT_EQ(piece->GetComponent<Animator>()->controller(), nullptr);
    EXPECT_TRUE(log.Has("Animations/Test/missing")) << log.lines.front();
    app.Frame();  // an animator without a controller just waits
}

// A number beyond a double's range is refused by the JSON parser with its own
// kind of error; each file kind's loader must return it as a broken file like
// any syntax error, never let it escape.
struct BrokenFileCase {
    const char* name;
    // Doubles as the text looked for in the error, which must name the file.
    const char* file;
    const char* text;
    std::string (*error)(const std::filesystem::path& file);  // empty when it loaded
};

// Gives the loaders of different asset types one plain function signature, so that a single table
// can point to them all.
template <class Asset>
std::string LoadError(const std::filesystem::path& file) {
    const auto loaded = Asset::Load(file);
    return loaded.ok() ? std::string() : loaded.error();
}

TEST(AnimatorFile, ANumberBeyondRangeIsABrokenFileOfEveryKind) {
    // The largest double is about 1.8e308, so 1e309, -1e309 and 1e400 are all out of range while
    // the text around them is well-formed JSON.
    const BrokenFileCase cases[] = {
        {"controller", "controller.anim", R"({"states": [{"name": "a", "speed": 1e309}]})",
         &LoadError<AnimatorController>},
        {"clip", "clip.clip.json", R"({"length": 1e309})", &LoadError<AnimationClip>},
        {"skeleton", "skeleton.skel.json",
         R"({"skins": {"default": []}, "animations": {"a": {"length": -1e309}}})",
         &LoadError<SkeletonData>},
        {"effect", "effect.fx.json", R"({"duration": 1e400})", &LoadError<ParticleEffect>},
    };
    App app(AnimSettings());
    TempFolder folder;
    for (const BrokenFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = c.error(folder.Write(c.file, c.text));
        // A file that loaded after all gives an empty error, in which neither text is found, so it
        // fails both checks.
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace crumble
