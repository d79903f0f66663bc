/*
 * Runs particle effects for exact numbers of frames and checks how many particles are alive, where
 * they are and what gets drawn, then checks that faulty effects are refused. Systems built by the
 * helper wait for Play(); the template test covers those that start by themselves. Expected counts
 * are worked out from an effect's times and rates at 60 frames a second. The random seed comes in
 * through the App's settings, so a test that needs a repeatable run builds its App from a chosen
 * seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimFixture.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"

namespace crumble {
namespace {

using namespace test;

// Reports a parse failure without ending the test and returns null in that case. An ASSERT would
// not compile here, as it can only be used in functions that return void.
std::shared_ptr<ParticleEffect> Effect(const std::string& text) {
    auto parsed = ParticleEffect::Parse(nlohmann::json::parse(text), "test.fx.json");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value() : nullptr;
}

// Playing on awake is switched off before the effect is set, so nothing is emitted until the test
// calls Play() and frames can be counted from there.
ParticleSystem* MakeSystem(const std::string& effect, Vector3 at = {}) {
    GameObject* object = GameObject::Create("fx");
    object->transform().SetPosition(at);
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetPlayOnAwake(false);
    system->SetEffect(Effect(effect));
    return system;
}

// The two-number ranges are what the seed decides for each particle. The shortest life is 1 s, so
// in runs of under 60 frames no particle has died and the count is burst plus rate.
constexpr const char* kFountain = R"({ "duration": 1, "rate": 20,
    "bursts": [ { "time": 0, "count": 20 } ], "lifetime": [1, 2], "speed": [1, 5],
    "angle": 90, "spread": 360, "gravity": 3 })";

// Builds a whole App for each call, so two calls share no state and differ only by seed. The
// positions are copied out because the App and its system are gone on return.
std::vector<Vector3> PositionsAfter(std::uint64_t seed, int frames) {
    App app(AnimSettings(seed));
    ParticleSystem* system = MakeSystem(kFountain, {1, 2, 0});
    system->Play();
    app.RunFrames(frames);
    std::vector<Vector3> positions;
    for (const auto& particle : system->particles()) positions.push_back(particle.position);
    return positions;
}

TEST(Particles, OneSeedGivesTheSameParticlesEveryRun) {
    const std::vector<Vector3> first = PositionsAfter(7, 40);
    // 40 frames are 0.667 s; at 20 a second that makes 13.3, so 13 whole particles on top of the
    // burst of 20.
    ASSERT_EQ(first.size(), 33u);  // the burst and 13 of the rate, none dead yet
    EXPECT_EQ(PositionsAfter(7, 40), first);
    EXPECT_NE(PositionsAfter(8, 40), first);
    // They did spread and fall rather than sit at the emitter.
    EXPECT_NE(first.front(), first.back());
    EXPECT_NE(first.front(), Vector3(1, 2, 0));
}

// Both systems have the same effect, place and starting frame under one App seed, so any
// difference between their particles must come from the seed each one draws for itself.
TEST(Particles, TwoSystemsPlayedTogetherDrawDifferentSeeds) {
    App app(AnimSettings(3));
    ParticleSystem* a = MakeSystem(kFountain);
    ParticleSystem* b = MakeSystem(kFountain);
    a->Play();
    b->Play();
    app.RunFrames(10);
    // Equal counts show that the seed changes where particles go and not how many are emitted.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    EXPECT_NE(a->particles().front().position, b->particles().front().position);
}

TEST(Particles, BurstsAndTheRateEmitOnTheirTicks) {
    struct Case {
        const char* name;
        const char* effect;
        // Frames are counted from Play(), not from the previous pair, so they must be in rising
        // order.
        std::vector<std::pair<int, int>> framesAndCounts;  // after that many frames
    };
    // The lifetime of 5 s outlasts the longest run, 90 frames, so no particle dies and a count is
    // the total emitted so far. A time of 0.5 s falls on frame 30. A rate of 30 gives one particle
    // every second frame: none after 1, one after 2, and 30 when the duration ends at frame 60.
    // The loop of 0.5 s starts new passes at frames 30 and 60, adding 3 each time.
    const std::vector<Case> cases = {
        {"a burst at the start",
         R"({ "bursts": [ { "time": 0, "count": 10 } ], "lifetime": 5 })",
         {{1, 10}, {30, 10}}},
        {"a later burst on its tick",
         R"({ "bursts": [ { "time": 0, "count": 5 }, { "time": 0.5, "count": 7 } ],
             "lifetime": 5 })",
         {{29, 5}, {30, 12}, {60, 12}}},
        {"a rate for the duration only",
         R"({ "duration": 1, "rate": 30, "lifetime": 5 })",
         {{1, 0}, {2, 1}, {60, 30}, {90, 30}}},
        {"never more than maxParticles",
         R"({ "maxParticles": 8, "bursts": [ { "time": 0, "count": 20 } ], "lifetime": 5 })",
         {{1, 8}}},
        {"a loop bursts every pass",
         R"({ "duration": 0.5, "looping": true, "bursts": [ { "time": 0, "count": 3 } ],
             "lifetime": 5 })",
         {{1, 3}, {29, 3}, {30, 6}, {60, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App app(AnimSettings());
        ParticleSystem* system = MakeSystem(c.effect);
        system->Play();
        int run = 0;
        for (const auto& [frames, count] : c.framesAndCounts) {
            // Runs only the frames still missing: for {29, 5} and then {30, 12} that is 29 frames
            // and then 1.
            app.RunFrames(frames - run);
            run = frames;
            EXPECT_EQ(system->particleCount(), count) << "after " << frames << " frames";
        }
    }
}

// Emitting and playing end at different moments: emitting stops with the duration, while playing
// goes on as long as a particle is alive.
TEST(Particles, PlayingEndsWhenTheLastParticleDies) {
    App app(AnimSettings());
    ParticleSystem* system = MakeSystem(
        R"({ "duration": 0.2, "bursts": [ { "time": 0, "count": 4 } ], "lifetime": 0.5 })");
    EXPECT_FALSE(system->isPlaying());
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    const Ticks quiet = RunUntil(app, [&] { return !system->isEmitting(); });
    // The end of the 0.2 s duration, which puts 60000 ticks in a second and 1000 in a frame. The
    // later reading counts from the same start: 1000 for the first frame plus 30000 for the life
    // of 0.5 s.
    EXPECT_EQ(quiet, 12000);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 4);
    const Ticks done = RunUntil(app, [&] { return !system->isPlaying(); });
    EXPECT_EQ(done, 31000);  // born in the first frame, 0.5 s before
}

// The duration of 2 s is far longer than the 30 frames run, so it is Stop() that ends the emission
// here.
TEST(Particles, StopLetsParticlesFinishAndClearRemovesThem) {
    App app(AnimSettings());
    ParticleSystem* system = MakeSystem(R"({ "duration": 2, "rate": 60, "lifetime": 0.25 })");
    system->Play();
    app.RunFrames(30);
    const int alive = system->particleCount();
    // One particle is born each frame and lives 0.25 s, or 15 frames, so about 15 are alive. The
    // looser bound only makes sure that there are enough for some to die and some to remain after
    // the next frame.
    ASSERT_GT(alive, 10);
    system->Stop();
    app.Frame();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_LT(system->particleCount(), alive);
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying());
    system->Clear();
    // Holds at once, with no frame in between: emission had already stopped, and now no particle
    // is left.
    EXPECT_FALSE(system->isPlaying());
    system->Play();  // a stopped system plays again
    app.Frame();
    EXPECT_EQ(system->particleCount(), 1);
}

TEST(Particles, TheyAreDrawnWhereTheyAreInTheirColour) {
    for (const bool withSprite : {false, true}) {
        SCOPED_TRACE(withSprite ? "a sprite" : "plain squares");
        App app(AnimSettings());
        auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->SetOrthographicSize(10);
        camera->transform().SetPosition({0, 0, -10});
        camera->SetBackgroundColor(Color::black());
        // A sprite is tinted by the colour: white keeps its red.
        const std::string look =
            withSprite ? R"("startColor": "#FFFFFF", "sprite": "Animations/Test/square_red")"
                       : R"("startColor": "#00FF00")";
        // A single particle with speed 0 stays at the emitter, so the place of its pixel is known
        // in advance.
        ParticleSystem* system = MakeSystem(
            R"({ "bursts": [ { "time": 0, "count": 1 } ], "speed": 0, "lifetime": 5,
                 "startSize": 2, )" +
                look + " }",
            {3, 0, 0});
        system->Play();
        app.Frame();
        const PixelBuffer picture = app.CaptureFrame().value();
        const Vector3 at = camera->WorldToScreenPoint({3, 0, 0});
        // Screen points count y from the bottom and picture rows count from the top, hence the
        // flip.
        const Rgba8 drawn =
            picture.At(static_cast<int>(at.x), picture.height() - 1 - static_cast<int>(at.y));
        EXPECT_EQ(drawn, withSprite ? (Rgba8{255, 0, 0, 255}) : (Rgba8{0, 255, 0, 255}));
        // The centre of the view is x = 0, which a particle of size 2 around x = 3 does not reach,
        // so the background must show there.
        EXPECT_EQ(picture.At(picture.width() / 2, picture.height() / 2), (Rgba8{0, 0, 0, 255}));
    }
}

TEST(Particles, ATemplateSystemPlaysOnAwakeAndAgainWhenReactivated) {
    App app(AnimSettings());
    LogLines log;
    const auto scene = ObjectTemplate::Parse(R"({ "name": "Burst", "layer": "FX",
        "components": [ { "type": "ParticleSystem", "effect": "Effects/Test/burst",
                          "order": 4 } ] })",
                                             "burst.json");
    ASSERT_TRUE(scene.ok()) << scene.error();
    GameObject* burst = scene.value()->Instantiate();
    auto* system = burst->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->sortingOrder(), 4);
    // True straight after Instantiate, before any frame has run.
    EXPECT_TRUE(system->isPlaying());
    app.Frame();
    EXPECT_EQ(system->particleCount(), 28);
    burst->SetActive(false);
    EXPECT_FALSE(system->isPlaying());
    burst->transform().SetPosition({5, 5, 0});
    burst->SetActive(true);
    app.Frame();
    // Again 28 and not 56: the particles from before the deactivation are gone and the burst has
    // played afresh. Its first particle is at the place the object was moved to while inactive.
    EXPECT_EQ(system->particleCount(), 28);
    EXPECT_EQ(system->particles().front().position, Vector3(5, 5, 0));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // The same effect with playOnAwake off must not start when it is instantiated.
    const auto quiet = ObjectTemplate::Parse(R"({ "name": "Quiet", "components": [
        { "type": "ParticleSystem", "effect": "Effects/Test/burst", "playOnAwake": false } ] })",
                                             "quiet.json");
    EXPECT_FALSE(quiet.value()->Instantiate()->GetComponent<ParticleSystem>()->isPlaying());
}

TEST(Particles, BadEffectsAreRefusedNamingTheKey) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Keys that a row leaves out take their defaults, and some rows rest on that: the burst at 2 s
    // is too late only because the default duration is shorter.
    const std::vector<Case> cases = {
        {R"({ "duration": 0 })", "duration: the duration must be above 0"},
        {R"({ "lifetime": [2, 1] })", "lifetime: the first number (the least) is above the second"},
        {R"({ "lifetime": 0 })", "lifetime: a lifetime must be above 0"},
        {R"({ "bursts": [ { "time": 2 } ] })", "bursts[0]: a burst comes after the end"},
        {R"({ "bursts": [ { "count": -1 } ] })", "bursts[0]: a burst's count cannot be negative"},
        {R"({ "startColour": "#FFFFFF" })", "unknown key \"startColour\""},
        {R"({ "gravity": [1, 2, 3] })", "gravity: expected 2 to 2 numbers"},
        {R"({ "sprite": "Effects/none" })", "sprite: the sprite \"Effects/none\" did not load"},
    };
    App app(AnimSettings());
    LogLines log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParticleEffect::Parse(nlohmann::json::parse(c.text), "bad.fx.json");
        ASSERT_FALSE(parsed.ok());
        EXPECT_NE(parsed.error().find(c.error), std::string::npos) << parsed.error();
    }
}

}  // namespace
}  // namespace crumble
