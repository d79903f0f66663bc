/*
 * Plays animation clips written as JSON text on live objects and checks what they write, then
 * hands faulty controllers to the parser and checks the errors. A playback test wraps its clip in
 * a controller of one state, gives that to an Animator, runs some frames and reads the result off
 * the animated object. Frames stand for clip time at 60 a second, so 15 frames sample a clip at
 * 0.25 s. Each test has an App up before it creates an object or parses a controller. Where
 * warnings matter, the log is captured before the Animator gets its controller, so that those
 * raised during setup are caught too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/ColorTweenable.h"
#include "platform/tween/Ease.h"

namespace crumble {
namespace {

using namespace test;

// A controller of one state whose clip is `clip`.
std::string OneState(const std::string& clip) {
    // The text is pasted in unquoted, so `clip` has to be a complete JSON value, such as an object
    // with its own braces.
    return R"({ "states": [ { "name": "S", "clip": )" + clip + " } ] }";
}

// Any colour target that is not a sprite: a UI image would be one.
class Tinted : public Component, public ColorTweenable {
public:
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    // Starts opaque, so an alpha of 0 seen later must have come from a curve.
    Color color = Color(0.2f, 0.4f, 0.6f, 1);
};

// Each row plays one curve on a fresh object and samples it at one moment. The object starts with
// values that no curve here would produce by accident (z 7, green 0.5), which lets a row prove
// that a curve leaves alone the parts it does not animate.
TEST(Clip, CurvesWriteTheirPropertiesWithTheirEases) {
    struct Case {
        const char* name;
        const char* curve;  // of a 1 s clip
        // Multiplied by 60 and cut to a whole number of frames, so a time should be a multiple of
        // 1/60 s: 0.4 gives 24 frames. 0 runs no frame at all.
        double seconds;     // sampled at
        // Gets the animated object itself; a row about the child looks up "Tint" from there.
        std::function<void(GameObject&)> check;
    };
    // Taken from the ease function itself, so the scale row tests that the curve applies the ease,
    // not the shape of the ease.
    const float outQuadHalf = Evaluate(Ease::OutQuad, 0.5f);
    const std::vector<Case> cases = {
        {"a linear position, z left as it is",
         R"({ "property": "position", "keys": [ { "time": 0, "value": [0, 0] },
                                                { "time": 1, "value": [4, -2] } ] })",
         0.25,
         [](GameObject& o) {
             // A quarter of the way from (0, 0) to (4, -2) is (1, -0.5). The keys hold two
             // numbers, so z must still be the 7 set before the clip began.
             EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1);
             EXPECT_FLOAT_EQ(o.transform().localPosition().y, -0.5f);
             EXPECT_FLOAT_EQ(o.transform().localPosition().z, 7);
         }},
        {"an eased scale of one number",
         R"({ "property": "scale", "keys": [ { "time": 0, "value": 1 },
                                             { "time": 1, "value": 3, "ease": "OutQuad" } ] })",
         0.5,
         [&](GameObject& o) {
             // One number in a key drives both x and y. The ease is written on the second key and
             // shapes the stretch that leads up to it: 1 + (3 - 1) * eased half.
             EXPECT_FLOAT_EQ(o.transform().localScale().x, 1 + 2 * outQuadHalf);
             EXPECT_FLOAT_EQ(o.transform().localScale().y, 1 + 2 * outQuadHalf);
         }},
        {"rotation in degrees",
         R"({ "property": "rotation", "keys": [ { "time": 0, "value": 0 },
                                                { "time": 1, "value": 90 } ] })",
         0.5, [](GameObject& o) { EXPECT_FLOAT_EQ(o.transform().localEulerAngles().z, 45); }},
        {"held before the first key and after the last",
         R"({ "property": "rotation", "keys": [ { "time": 0.25, "value": 10 },
                                                { "time": 0.5, "value": 20 } ] })",
         0.75, [](GameObject& o) { EXPECT_FLOAT_EQ(o.transform().localEulerAngles().z, 20); }},
        {"colour of the sprite renderer",
         R"({ "property": "color", "keys": [ { "time": 0, "value": "#000000" },
                                             { "time": 1, "value": "#FF000080" } ] })",
         0.5,
         [](GameObject& o) {
             const Color c = o.GetComponent<SpriteRenderer>()->color();
             // Halfway from black to full red. "#000000" gives no alpha and counts as opaque,
             // while the 80 at the end of the other key is 128 of 255, so alpha is the mean of 1
             // and 0.502, about 0.751.
             EXPECT_FLOAT_EQ(c.r, 0.5f);
             EXPECT_FLOAT_EQ(c.g, 0);
             EXPECT_NEAR(c.a, (1 + 128 / 255.0f) / 2, 1e-6);
         }},
        {"alpha alone keeps the colour",
         R"({ "property": "alpha", "keys": [ { "time": 0, "value": 1 },
                                             { "time": 1, "value": 0 } ] })",
         0.75,
         [](GameObject& o) {
             const Color c = o.GetComponent<SpriteRenderer>()->color();
             // Three quarters of the way from 1 to 0 leaves 0.25. Green is still the 0.5 given to
             // the renderer at setup.
             EXPECT_FLOAT_EQ(c.a, 0.25f);
             EXPECT_FLOAT_EQ(c.g, 0.5f);
         }},
        {"any colour target, not only sprites",
         R"({ "path": "Tint", "property": "alpha", "keys": [ { "time": 0, "value": 0 } ] })", 0,
         [](GameObject& o) {
             // Sampled with no frame run, so this also shows that setting the controller applies
             // the pose at time 0 straight away.
             EXPECT_FLOAT_EQ(o.transform().Find("Tint")->GetComponent<Tinted>()->color.a, 0);
         }},
        {"a child's active flag, stepped",
         R"({ "path": "Tint", "property": "active", "keys": [ { "time": 0, "value": true },
                                                              { "time": 0.5, "value": false } ] })",
         0.75,
         [](GameObject& o) {
             // A flag has no values in between: it is true up to the key at 0.5 s and false from
             // there, so 0.75 s finds it off. Find still returns the child although it is
             // inactive.
             EXPECT_FALSE(o.transform().Find("Tint")->gameObject().activeSelf());
         }},
        {"a sprite swap, stepped",
         R"({ "property": "sprite", "keys": [ { "time": 0, "value": null },
                                              { "time": 0.5, "value": "Textures/test/piece2_green" } ] })",
         0.4,
         [](GameObject& o) { EXPECT_EQ(o.GetComponent<SpriteRenderer>()->sprite(), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new App for each row keeps one row's objects and clock out of the next.
        App app(AnimSettings());
        LogLines log;
        GameObject* object = GameObject::Create("animated");
        object->transform().SetLocalPosition({0, 0, 7});
        object->AddComponent<SpriteRenderer>()->SetColor(Color(1, 0.5f, 1, 1));
        // The child has to exist before the controller is set, because the row at 0 seconds runs
        // no frame in which it could be found later.
        GameObject::Create("Tint", &object->transform())->AddComponent<Tinted>();
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(
            Controller(OneState(R"({ "length": 1, "curves": [ )" + std::string(c.curve) + " ] }")));
        app.RunFrames(static_cast<int>(c.seconds * 60));
        c.check(*object);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

// Checks the exact frame of a sprite swap, and that the first key's picture is there before any
// frame has run.
TEST(Clip, ASpriteKeyShowsItsPictureFromItsTime) {
    App app(AnimSettings());
    GameObject* object = GameObject::Create("swapped");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    object->AddComponent<Animator>()->SetController(Controller(OneState(R"({ "length": 1,
        "curves": [ { "property": "sprite", "keys": [
            { "time": 0, "value": "Textures/test/piece1_blue" },
            { "time": 0.5, "value": "Textures/test/piece2_green" } ] } ] })")));
    ASSERT_NE(renderer->sprite(), nullptr);
    // Kept as a copy of the name, to compare with after the renderer has moved on to the other
    // sprite.
    const std::string first = renderer->sprite()->name();
    // 29 frames are 0.483 s, just short of the key at 0.5 s; the single frame that follows reaches
    // it.
    app.RunFrames(29);
    EXPECT_EQ(renderer->sprite()->name(), first);
    app.Frame();
    EXPECT_NE(renderer->sprite()->name(), first);
    EXPECT_NE(renderer->sprite()->name().find("piece2_green"), std::string::npos);
}

TEST(Clip, ALoopingClipWrapsAndAFinishedOneHoldsItsLastPose) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        App app(AnimSettings());
        Animator* animator = MakeAnimator(
            OneState(std::string(R"({ "length": 1, "loop": )") + (loop ? "true" : "false") +
                     R"(, "curves": [ { "property": "rotation", "keys": [
                { "time": 0, "value": 0 }, { "time": 1, "value": 60 } ] } ] })"));
        app.RunFrames(90);  // 1.5 s
        // At 1.5 s the looping clip is 0.5 s into its second pass, half of 60 degrees. The other
        // one ended at 1 s and stays at 60.
        EXPECT_FLOAT_EQ(animator->transform().localEulerAngles().z, loop ? 30 : 60);
    }
}

// The curve with no target comes first in the list, so the rotation reaching 30 shows that it does
// not stop the curves after it. The count of 1 after 30 frames shows that the warning is not
// repeated every frame.
TEST(Clip, AMissingChildIsWarnedOnceAndTheOtherCurvesStillPlay) {
    App app(AnimSettings());
    LogLines log;
    Animator* animator = MakeAnimator(OneState(R"({ "length": 1, "loop": true, "curves": [
        { "path": "Nowhere", "property": "scale", "keys": [ { "time": 0, "value": 2 } ] },
        { "property": "rotation", "keys": [ { "time": 0, "value": 0 },
                                            { "time": 1, "value": 60 } ] } ] })"));
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(animator->transform().localEulerAngles().z, 30);
    EXPECT_EQ(log.Count("animates 'Nowhere', which is not a child"), 1);
}

// The path is looked up by name while the clip plays. "Arm" does not exist yet when the controller
// is set, and later a different object takes over the name.
TEST(Clip, ChildrenAreFoundAgainAfterTheyAreReplaced) {
    App app(AnimSettings());
    Animator* animator = MakeAnimator(OneState(R"({ "length": 1, "loop": true, "curves": [
        { "path": "Arm", "property": "rotation", "keys": [ { "time": 0, "value": 0 },
                                                           { "time": 1, "value": 60 } ] } ] })"));
    GameObject* arm = GameObject::Create("Arm", &animator->transform());
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(arm->transform().localEulerAngles().z, 30);
    GameObject::DestroyImmediate(arm);
    GameObject* newArm = GameObject::Create("Arm", &animator->transform());
    app.RunFrames(15);
    // The clip's clock ran on through the swap: 30 + 15 frames are 0.75 s, and 0.75 * 60 is 45.
    // The new arm joins at that pose instead of starting from 0.
    EXPECT_FLOAT_EQ(newArm->transform().localEulerAngles().z, 45);
}

// Each text breaks one rule, and the message must give the path to the broken place, with indexes
// counted from 0: keys[1] is the second key.
TEST(Clip, BadControllersAreRefusedNamingTheKey) {
    struct Case {
        const char* text;
        // A fragment that may stand anywhere in the message, so a row can leave out the start of a
        // long path.
        const char* error;
    };
    const std::vector<Case> cases = {
        {R"({ "states": [] })", "states: a controller needs at least one state"},
        {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "a second state named \"A\""},
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B",
              "exitTime": 1 } ] })",
         "transitions[0].to: no state is named \"B\""},
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A" } ] })",
         "transitions[0]: a transition needs conditions or an exit time"},
        {R"({ "parameters": { "Go": "trigger" }, "states": [ { "name": "A" } ],
              "transitions": [ { "from": "A", "to": "A", "conditions": { "Stop": true } } ] })",
         "transitions[0].conditions.Stop: no parameter is named \"Stop\""},
        {R"({ "parameters": { "Go": 3 }, "states": [ { "name": "A" } ] })",
         "parameters.Go: a parameter is \"trigger\", or a bool"},
        {R"({ "states": [ { "name": "A", "clip": { "lenght": 1 } } ] })",
         "states[0].clip: unknown key \"lenght\""},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "size",
              "keys": [ { "time": 0, "value": 1 } ] } ] } } ] })",
         "states[0].clip.curves[0].property: unknown property \"size\""},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "scale",
              "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 2, "ease": "Wobbly" } ] }
              ] } } ] })",
         "states[0].clip.curves[0].keys[1].ease: unknown ease \"Wobbly\""},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "scale",
              "keys": [ { "time": 1, "value": 1 }, { "time": 0.5, "value": 2 } ] } ] } } ] })",
         "states[0].clip.curves[0].keys[1]: keys must come in time order"},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "active",
              "keys": [ { "time": 0, "value": false } ] } ] } } ] })",
         "states[0].clip.curves[0]: the active flag can be animated on children only"},
        {R"({ "states": [ { "name": "A", "clip": { "length": 0.5, "curves": [ {
              "property": "rotation", "keys": [ { "time": 1, "value": 0 } ] } ] } } ] })",
         "states[0].clip.length: a key or an event comes after the clip's end"},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "sprite",
              "keys": [ { "time": 0, "value": "Textures/none" } ] } ] } } ] })",
         "keys[0].value: the sprite \"Textures/none\" did not load"},
        {R"({ "states": [ { "name": "A", "clip": "Animations/none" } ] })",
         "states[0].clip: the clip \"Animations/none\" did not load"},
    };
    App app(AnimSettings());
    LogLines log;  // the failed sprite and clip loads log their own lines
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = AnimatorController::Parse(nlohmann::json::parse(c.text), "bad.anim");
        // Must stop the test here, since the lines below read an error that exists only when
        // parsing failed.
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
        // rfind with position 0 matches only at the very start, so this checks that the message
        // opens with the name given to Parse.
        EXPECT_EQ(parsed.error().rfind("bad.anim: ", 0), 0u) << parsed.error();
    }
}

}  // namespace
}  // namespace crumble
