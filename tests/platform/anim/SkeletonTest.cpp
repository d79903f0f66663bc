/*
 * Plays small skeletons through an animation state and checks when entries start, when completions
 * fire and what the slots then look like. A test typically builds an App, then the gem below, puts
 * animations on numbered tracks and runs whole frames of 1,000 ticks, 60 to the second, so
 * expected times are exact integers. Completions arrive through listeners on the state or a
 * callback on the entry, and poses are read from a slot's transform, sprite and colour. Skins,
 * copies, templates and the reporting of bad data are covered too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble {
namespace {

using namespace test;

// Two slots; "create" is 0.5 s, "normal" and "turn" 1 s.
constexpr const char* kGem = R"({
  "skins": {
    "default": [ { "slot": "body", "order": 0, "sprite": "Animations/Test/square_red" },
                 { "slot": "glow", "order": 1, "sprite": "Animations/Test/square_green" } ],
    "blue": [ { "slot": "body", "order": 0, "sprite": "Animations/Test/square_blue" } ],
    "under": [ { "slot": "body", "order": 2, "sprite": "Animations/Test/square_red" },
               { "slot": "glow", "order": 1, "sprite": "Animations/Test/square_green" } ],
    "plain": [ { "slot": "body", "order": 0, "sprite": "Animations/Test/square_blue" },
               { "slot": "glow", "order": 1, "sprite": null } ] },
  "animations": {
    "create": { "length": 0.5, "curves": [ { "path": "body", "property": "scale",
        "keys": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 1 } ] } ] },
    "normal": { "length": 1, "curves": [ { "path": "body", "property": "scale",
        "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 1.5 },
                  { "time": 1, "value": 1 } ] } ] },
    "turn": { "length": 1, "curves": [
        { "path": "glow", "property": "rotation",
          "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] },
        { "path": "glow", "property": "color", "keys": [ { "time": 0, "value": "#FF000080" } ] },
        { "path": "glow", "property": "sprite",
          "keys": [ { "time": 0, "value": "Animations/Test/square_blue" } ] } ] } } })";

// Parses anew on each call, so no two gems share data. The file name passed here is only a label,
// and the log messages checked below carry it. A parse error fails the test and gives null.
std::shared_ptr<SkeletonData> Gem() {
    auto parsed = SkeletonData::Parse(nlohmann::json::parse(kGem), "gem.skel.json");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value() : nullptr;
}

SkeletonAnimation* MakeGem(const std::string& skin = "") {
    auto* spine = GameObject::Create("gem")->AddComponent<SkeletonAnimation>();
    // The skin name goes in before the data, so the skeleton is already wearing it when MakeGem
    // returns.
    spine->SetInitialSkinName(skin);
    spine->SetSkeletonData(Gem());
    return spine;
}

// "name@ticks" for every completion, entry callbacks tagged "entry:".
struct Completions {
    std::vector<std::string> lines;
    // The lambda holds this, so the recorder must stay where it is and outlive the last frame that
    // runs.
    void Listen(SkeletonAnimation& spine) {
        spine.state().AddCompleteListener([this](TrackEntry& entry) {
            lines.push_back(entry.animationName() + "@" + std::to_string(Now()));
        });
    }
};

std::string SpriteName(const SkeletonSlot* slot) {
    return slot && slot->sprite() ? slot->sprite()->name() : std::string("none");
}
// Looks for the colour within the sprite's name, so "red" matches a name such as square_red.
bool Shows(const SkeletonSlot* slot, const std::string& colour) {
    return SpriteName(slot).find(colour) != std::string::npos;
}

TEST(Skeleton, AQueuedAnimationStartsAtItsDelayAndCompletionsComeInOrder) {
    struct Case {
        const char* name;
        double delay;
        Ticks normalStarts;                    // after create began
        std::vector<std::string> completions;  // ticks after create began
    };
    // In ticks, create lasts 30,000 and normal 60,000. A delay of 1.0 starts normal at 60,000,
    // leaving a gap after create; 0 starts it at 30,000; -0.2 means 12,000 before create's end, so
    // 18,000. Passes of the loop then complete every 60,000, and a third in the last case, at
    // 198,000, falls beyond the 180,000 that are run.
    const std::vector<Case> cases = {
        {"a delay counts from the start of the one before",
         1.0,
         60000,
         {"create@30000", "normal@120000", "normal@180000"}},
        {"no delay: at the end of the one before",
         0,
         30000,
         {"create@30000", "normal@90000", "normal@150000"}},
        {"a negative delay cuts it short: it never completes",
         -0.2,
         18000,
         {"normal@78000", "normal@138000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App app(AnimSettings());
        SkeletonAnimation* spine = MakeGem();
        Completions heard;
        heard.Listen(*spine);
        // One frame first puts began at 1,000 rather than 0, so the times must hold relative to
        // the start of create.
        app.Frame();
        const Ticks began = Now();
        spine->state().SetAnimation(0, "create", false);
        auto queued = spine->state().AddAnimation(0, "normal", true, c.delay);
        ASSERT_NE(queued, nullptr);
        const Ticks started = RunUntil(
            app, [&] { return spine->state().GetCurrent(0)->animationName() == "normal"; });
        EXPECT_EQ(started - began, c.normalStarts);
        EXPECT_EQ(queued->trackTicks(), 0);
        app.RunFrames(static_cast<int>((began + 180000 - Now()) / kTicksPerFrame));
        std::vector<std::string> expected;
        for (const std::string& line : c.completions) {
            const auto at = line.find('@');
            // Moves the listed time from relative to absolute: with began at 1,000, "create@30000"
            // becomes "create@31000".
            expected.push_back(line.substr(0, at + 1) +
                               std::to_string(began + std::stoll(line.substr(at + 1))));
        }
        EXPECT_EQ(heard.lines, expected);
    }
}

TEST(Skeleton, AnEntryThatBeginsMidFrameTakesTheRestOfIt) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    const Ticks began = Now();
    spine->state().SetAnimation(0, "create", false);
    auto normal = spine->state().AddAnimation(0, "normal", false, 0.51);  // 30,600 ticks
    app.RunFrames(31);
    ASSERT_EQ(spine->state().GetCurrent(0), normal);
    // The 31st frame ends at 31,000, and the entry took over at 30,600 inside it, so it gets the
    // remaining 400. Dropping them would make chained animations drift.
    EXPECT_EQ(normal->trackTicks(), 31000 - 30600);
    const Ticks done = RunUntil(app, [&] { return normal->trackTicks() >= 60000; });
    // The pass ends at 90,600, between frames: after 90 frames it has played 59,400 ticks, so the
    // condition first holds at 91,000.
    EXPECT_EQ(done, began + 30600 + 60000 + 400);  // the frame after its 60,000th tick
}

TEST(Skeleton, QueuedAfterALoopItWaitsForTheEndOfThePass) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    spine->state().SetAnimation(0, "normal", true);
    const Ticks began = Now();
    app.RunFrames(90);  // half way through the second pass
    // A looping entry has no last tick, so a zero delay is taken to the end of the pass in
    // progress: 90,000 is inside the second pass, which ends at 120,000.
    spine->state().AddAnimation(0, "create", false, 0);
    const Ticks started =
        RunUntil(app, [&] { return spine->state().GetCurrent(0)->animationName() == "create"; });
    EXPECT_EQ(started - began, 120000);
}

TEST(Skeleton, EntryCallbacksComeFirstThenListenersByTrack) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    std::vector<std::string> heard;
    spine->state().AddCompleteListener([&](TrackEntry& entry) {
        heard.push_back("state " + entry.animationName() + " " +
                        std::to_string(entry.trackIndex()));
    });
    // Track 1 is started before track 0, yet track 0 must be heard first: the order follows the
    // track index, not the order of the calls.
    auto turn = spine->state().SetAnimation(1, "turn", false);
    auto create = spine->state().SetAnimation(0, "normal", false);
    turn->Complete = [&](TrackEntry&) { heard.push_back("entry turn"); };
    create->Complete = [&](TrackEntry&) { heard.push_back("entry normal"); };
    app.RunFrames(60);  // both end on the same tick
    EXPECT_EQ(heard, (std::vector<std::string>{"entry normal", "state normal 0", "entry turn",
                                               "state turn 1"}));
}

TEST(Skeleton, ACompletionMayPlayTheNextAnimation) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    Completions heard;
    heard.Listen(*spine);
    auto create = spine->state().SetAnimation(0, "create", false);
    // The callback replaces the current entry while that entry is still being reported. The
    // listener must hear of create all the same, and normal starts from 0 at 30,000, to finish at
    // 90,000.
    create->Complete = [spine](TrackEntry&) { spine->state().SetAnimation(0, "normal", true); };
    app.RunFrames(30);
    EXPECT_EQ(spine->state().GetCurrent(0)->animationName(), "normal");
    app.RunFrames(60);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"create@30000", "normal@90000"}));
}

TEST(Skeleton, ClearedTracksPlayNothingMoreAndKeepThePose) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    Completions heard;
    heard.Listen(*spine);
    spine->state().SetAnimation(0, "normal", true);
    spine->state().SetAnimation(1, "turn", true);
    app.RunFrames(30);
    Transform& body = spine->skeleton().FindSlot("body")->transform();
    Transform& glow = spine->skeleton().FindSlot("glow")->transform();
    // Half a second is normal's middle key, where the scale peaks; a value other than the resting
    // 1 makes a kept pose visible.
    ASSERT_FLOAT_EQ(body.localScale().x, 1.5f);
    spine->state().ClearTrack(0);
    app.RunFrames(15);
    EXPECT_EQ(spine->state().GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(body.localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(glow.localEulerAngles().z, 90.0f * 45 / 60);  // track 1 plays on
    spine->state().ClearTracks();
    app.RunFrames(120);
    EXPECT_EQ(spine->state().GetCurrent(1), nullptr);
    EXPECT_FLOAT_EQ(glow.localEulerAngles().z, 90.0f * 45 / 60);
    // Both tracks were cleared before a first pass ended, at 30 and 45 frames of 60, and clearing
    // itself counts as no completion.
    EXPECT_TRUE(heard.lines.empty());
}

TEST(Skeleton, AnEntrySetMidFrameHasPlayedOneFrameByTheNext) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    app.RunFrames(3);
    // Set between frames, the entry has no share in the frame just finished and gets a full 1,000
    // ticks from the next.
    auto entry = spine->state().SetAnimation(0, "normal", true);
    EXPECT_EQ(entry->trackTicks(), 0);
    app.Frame();
    EXPECT_EQ(entry->trackTicks(), kTicksPerFrame);
}

TEST(Skeleton, ASkinSwapsTheParts) {
    struct Case {
        const char* skin;
        const char* body;
        const char* glow;
        std::vector<std::string> drawOrder;
    };
    // A slot that a skin leaves out falls back to the default skin, as glow does in blue. In plain
    // the slot is listed with a null sprite, which counts as an answer: no fallback, and the empty
    // slot keeps its place in the draw order. In under, body has order 2 and glow 1, so the order
    // turns round.
    const std::vector<Case> cases = {
        {"default", "red", "green", {"body", "glow"}},
        {"blue", "blue", "green", {"body", "glow"}},  // glow from "default"
        {"under", "red", "green", {"glow", "body"}},
        {"plain", "blue", "none", {"body", "glow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        App app(AnimSettings());
        SkeletonAnimation* spine = MakeGem();
        ASSERT_TRUE(spine->skeleton().SetSkin(c.skin));
        EXPECT_EQ(spine->skeleton().skinName(), c.skin);
        EXPECT_TRUE(Shows(spine->skeleton().FindSlot("body"), c.body));
        EXPECT_TRUE(Shows(spine->skeleton().FindSlot("glow"), c.glow))
            << SpriteName(spine->skeleton().FindSlot("glow"));
        std::vector<std::string> order;
        for (const SkeletonSlot* slot : spine->skeleton().DrawOrder()) {
            order.push_back(slot->gameObject().name());
        }
        EXPECT_EQ(order, c.drawOrder);
    }
}

TEST(Skeleton, AnUnknownSkinIsLoggedAndChangesNothing) {
    App app(AnimSettings());
    LogLines log;
    SkeletonAnimation* spine = MakeGem("blue");
    // A failed change keeps the current skin instead of falling back, whereas a skin unknown at
    // creation, as with the second gem, ends up as the default.
    EXPECT_FALSE(spine->skeleton().SetSkin("gold"));
    EXPECT_EQ(spine->skeleton().skinName(), "blue");
    EXPECT_TRUE(Shows(spine->skeleton().FindSlot("body"), "blue"));
    EXPECT_TRUE(log.Has("no skin 'gold' in gem.skel.json"));
    SkeletonAnimation* other = MakeGem("gold");  // an unknown first skin: the default one
    EXPECT_EQ(other->skeleton().skinName(), "default");
}

TEST(Skeleton, TheSetupPoseUndoesWhatAnimationsDid) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    spine->state().SetAnimation(0, "turn", false);
    app.RunFrames(30);
    SkeletonSlot* glow = spine->skeleton().FindSlot("glow");
    ASSERT_TRUE(Shows(glow, "blue"));
    // The alpha byte 80 in "#FF000080" is hexadecimal, 128 of 255.
    ASSERT_FLOAT_EQ(glow->color().a, 128 / 255.0f);
    spine->state().ClearTracks();
    // Clearing the tracks leaves the pose alone, so this call is what brings back sprite and
    // colour. The rotation, 45 degrees half way to 90, stays until the full reset.
    spine->skeleton().SetSlotsToSetupPose();
    EXPECT_TRUE(Shows(glow, "green"));
    EXPECT_EQ(glow->color(), Color::white());
    EXPECT_FLOAT_EQ(glow->transform().localEulerAngles().z, 45);  // bones are another reset
    spine->skeleton().SetToSetupPose();
    EXPECT_FLOAT_EQ(glow->transform().localEulerAngles().z, 0);
}

TEST(Skeleton, ItDrawsItsPartsInSlotOrderAtItsSortingOrder) {
    App app(AnimSettings());
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->SetOrthographicSize(10);
    camera->transform().SetPosition({0, 0, -10});
    SkeletonAnimation* spine = MakeGem();
    spine->SetSortingOrder(3);
    GameObject::Create("board")->AddComponent<SpriteRenderer>()->SetSprite(
        Resources::Load<Sprite>("Animations/Test/square_blue"));
    const auto centre = [&] {
        const PixelBuffer picture = app.CaptureFrame().value();
        return picture.At(picture.width() / 2, picture.height() / 2);
    };
    EXPECT_EQ(centre(), (Rgba8{0, 255, 0, 255}));  // glow over body over the board
    spine->skeleton().SetSkin("under");
    EXPECT_EQ(centre(), (Rgba8{255, 0, 0, 255}));  // body is on top in this skin
    spine->SetSortingOrder(-1);
    EXPECT_EQ(centre(), (Rgba8{0, 0, 255, 255}));  // under the board now
    spine->SetSortingOrder(3);
    // In the under skin body is in front, so hiding its object uncovers glow.
    spine->skeleton().FindSlot("body")->gameObject().SetActive(false);
    EXPECT_EQ(centre(), (Rgba8{0, 255, 0, 255}));
}

TEST(Skeleton, ATemplateSkeletonWearsItsSkinAndPlays) {
    App app(AnimSettings());
    LogLines log;
    const auto scene = ObjectTemplate::Parse(R"({ "name": "Special", "components": [
        { "type": "SkeletonAnimation", "skeleton": "Animations/Test/star", "skin": "red",
          "animation": "normal", "loop": true, "order": 3 } ] })",
                                             "special.json");
    ASSERT_TRUE(scene.ok()) << scene.error();
    auto* spine = scene.value()->Instantiate()->GetComponent<SkeletonAnimation>();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->skeleton().skinName(), "red");
    EXPECT_EQ(spine->sortingOrder(), 3);
    // Instantiate alone has started the animation; no frame has run yet.
    ASSERT_NE(spine->state().GetCurrent(0), nullptr);
    EXPECT_TRUE(spine->state().GetCurrent(0)->loop());
    app.RunFrames(30);
    EXPECT_NEAR(spine->skeleton().FindSlot("body")->transform().localScale().x, 1.08f, 1e-5);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(Skeleton, ACopyHasItsOwnSlots) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem("blue");
    spine->SetStartingAnimation("normal", true);
    GameObject* copy = GameObject::Instantiate(spine->gameObject());
    auto* copied = copy->GetComponent<SkeletonAnimation>();
    ASSERT_NE(copied, nullptr);
    SkeletonSlot* body = copied->skeleton().FindSlot("body");
    ASSERT_NE(body, nullptr);
    // The slot must hang under the copy and not the source. Two children, not four, mean that the
    // source's slots were not copied on top of newly built ones.
    EXPECT_EQ(&body->gameObject().transform().parent()->gameObject(), copy);
    EXPECT_EQ(copy->transform().childCount(), 2);
    EXPECT_EQ(copied->skeleton().skinName(), "blue");
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.5f);
    // The starting animation set on the finished source does not move it; the copy alone plays,
    // reaching 1.5 at half a second.
    EXPECT_FLOAT_EQ(spine->skeleton().FindSlot("body")->transform().localScale().x, 1);
}

TEST(Skeleton, AListenerWhoseOwnerIsGoneIsNotCalled) {
    App app(AnimSettings());
    SkeletonAnimation* spine = MakeGem();
    GameObject* listener = GameObject::Create("listener");
    int calls = 0;
    // The second argument ties the listener to a component's life. After the destroy, 60 more
    // frames hold two more completions of the half-second loop, and neither may be counted.
    spine->state().AddCompleteListener([&](TrackEntry&) { ++calls; },
                                       listener->AddComponent<EventLog>());
    spine->state().SetAnimation(0, "create", true);
    app.RunFrames(30);
    EXPECT_EQ(calls, 1);
    GameObject::Destroy(listener);
    app.RunFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST(Skeleton, BadSkeletonsAndCallsAreReported) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each message names the place by its path in the JSON, with an index for a part of a skin.
    // The check looks for the text anywhere in the error, so more may stand around it.
    const std::vector<Case> cases = {
        {R"({ "skins": {} })", "skins: a skeleton needs at least one skin"},
        {R"({ "skins": { "a": [ { "order": 1 } ] } })", "skins.a[0]: \"slot\" is missing"},
        {R"({ "skins": { "a": [ { "slot": "x" }, { "slot": "x" } ] } })",
         "skins.a[1]: the slot \"x\" has a part already"},
        {R"({ "skins": { "a": [ { "slot": "x", "offset": [1] } ] } })", "skins.a[0].offset"},
        {R"({ "skins": { "a": [] }, "animations": { "b": { "loop": true } } })",
         "animations.b: unknown key \"loop\""},
        {R"({ "skins": { "a": [] }, "animations": { "b": { "events": [] } } })",
         "animations.b: unknown key \"events\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = SkeletonData::Parse(nlohmann::json::parse(c.text), "bad.skel.json");
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
    }
    App app(AnimSettings());
    LogLines log;
    SkeletonAnimation* spine = MakeGem();
    EXPECT_EQ(spine->state().SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(spine->state().AddAnimation(-1, "normal", true, 0), nullptr);
    EXPECT_TRUE(log.Has("no animation 'dance' in gem.skel.json"));
    EXPECT_TRUE(log.Has("on track -1"));
    // A frame after the refused calls shows that the state still runs with no entry on its tracks.
    app.Frame();
}

}  // namespace
}  // namespace crumble
