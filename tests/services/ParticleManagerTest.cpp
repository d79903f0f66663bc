/*
 * Tests the pool that spawns particle effects by path and takes them back for reuse. A spawn
 * either builds an object from its template or takes one that waits under that path; handing back
 * hides the object, moves it under the pool and files it. The tests drive this cycle through the
 * fixture's pool and compare object identity, filed counts and state after a number of frames.
 * Destruction is followed through Ref, which turns false once its object is gone, so a deleted
 * effect can be checked without touching it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "services/FXSelfDestroy.h"
#include "services/ParticleManager.h"
#include "services/PoolFixture.h"

namespace crumble {
namespace {

class ParticleManagerTest : public test::PoolFixture {
protected:
    // Asks for the instance on each call instead of keeping a pointer, so the first call in a test
    // may create the pool.
    ParticleManager& pool() { return *ParticleManager::Instance(); }
    // The default of -2 means no timed end, because only exactly -1 starts one.
    GameObject* Spawn(const char* path, Vector3 at = {}, float destroyAfter = -2) {
        return pool().SpawnParticle(path, at, nullptr, destroyAfter);
    }
};

// --- the pool itself -----------------------------------------------------------

TEST_F(ParticleManagerTest, FirstUseMakesOnePersistentPoolThatOutlivesSceneLoads) {
    app().scenes().RegisterScene("Next", [] {});
    ParticleManager* first = ParticleManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "ParticleManager");
    EXPECT_EQ(ParticleManager::Instance(), first);

    // The change of scene is carried out in the frame that follows, so the checks come after it.
    SceneManager::LoadScene("Next");
    app().Frame();
    EXPECT_EQ(ParticleManager::Instance(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<ParticleManager>().size(), 1u);
}

TEST_F(ParticleManagerTest, TheSceneObjectNamedParticleManagerBecomesThePool) {
    // Placed before the first call to Instance, which then adopts this object instead of making a
    // second one with the same name.
    GameObject* placed = GameObject::Create("ParticleManager");
    ParticleManager* pool = ParticleManager::Instance();
    EXPECT_EQ(&pool->gameObject(), placed);
    EXPECT_EQ(GameObject::FindObjectsOfType<ParticleManager>().size(), 1u);
}

TEST_F(ParticleManagerTest, APoolWhoseObjectWasDestroyedIsMadeAgain) {
    GameObject::DestroyImmediate(&ParticleManager::Instance()->gameObject());
    // The new address is not compared with the old one, because freed memory may be used again and
    // equal addresses would prove nothing.
    ParticleManager* again = ParticleManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject().name(), "ParticleManager");
}

// --- reuse ---------------------------------------------------------------------

// Each step spawns from a path or hands back an object spawned earlier (by
// its spawn number); a spawn expects an object of an earlier spawn, or -1 for
// a new one.
TEST_F(ParticleManagerTest, HandedBackEffectsComeBackFirstInFirstOutPerPath) {
    struct Step {
        enum Kind { Spawn, Recycle } kind;
        const char* path;
        int expect;  // Spawn: earlier spawn number it must be, -1 for a new object.
                     // Recycle: the spawn number to hand back.
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const char* a = kPlain;
    const char* b = kSelfReturning;
    // In the "oldest first" row spawns 2, 0 and 1 are handed back in that order and return in that
    // order, whatever their age. In the row after "paths keep apart" an object built from one path
    // is handed back to the other, so the first path has to build anew and the second one gives
    // object 0.
    const Case cases[] = {
        {"an empty pool builds", {{Step::Spawn, a, -1}, {Step::Spawn, a, -1}}},
        {"the one handed back comes back",
         {{Step::Spawn, a, -1}, {Step::Recycle, a, 0}, {Step::Spawn, a, 0}, {Step::Spawn, a, -1}}},
        {"oldest first",
         {{Step::Spawn, a, -1},
          {Step::Spawn, a, -1},
          {Step::Spawn, a, -1},
          {Step::Recycle, a, 2},
          {Step::Recycle, a, 0},
          {Step::Recycle, a, 1},
          {Step::Spawn, a, 2},
          {Step::Spawn, a, 0},
          {Step::Spawn, a, 1}}},
        {"paths keep apart",
         {{Step::Spawn, a, -1},
          {Step::Spawn, b, -1},
          {Step::Recycle, b, 1},
          {Step::Spawn, a, -1},
          {Step::Spawn, b, 1}}},
        {"filed under the path it is handed back to",
         {{Step::Spawn, a, -1}, {Step::Recycle, b, 0}, {Step::Spawn, a, -1}, {Step::Spawn, b, 0}}},
        {"handed back twice, filed once",
         {{Step::Spawn, a, -1},
          {Step::Recycle, a, 0},
          {Step::Recycle, a, 0},
          {Step::Spawn, a, 0},
          {Step::Spawn, a, -1}}},
    };
    for (const Case& c : cases) {
        // Spawn numbers are positions in this list, and a reused object gets a new number too. In
        // the second row the second spawn returns object 0 and is also stored at position 1.
        std::vector<Ref<GameObject>> spawned;
        for (const Step& step : c.steps) {
            if (step.kind == Step::Recycle) {
                pool().RecycleParticle(step.path,
                                       spawned.at(static_cast<std::size_t>(step.expect)).get());
                continue;
            }
            GameObject* go = Spawn(step.path);
            ASSERT_NE(go, nullptr) << c.what;
            if (step.expect < 0) {
                for (const Ref<GameObject>& earlier : spawned) {
                    EXPECT_NE(earlier.get(), go) << c.what << ": expected a new object";
                }
            } else {
                EXPECT_EQ(go, spawned.at(static_cast<std::size_t>(step.expect)).get()) << c.what;
            }
            spawned.emplace_back(go);
        }
        // Empties the pool for the next row. A reused effect is listed more than once, and a raw
        // pointer would dangle on its second turn, while a Ref goes empty together with its
        // object.
        for (const Ref<GameObject>& go : spawned) GameObject::DestroyImmediate(go.get());
    }
}

TEST_F(ParticleManagerTest, TheColourPieceFlightIsAlwaysBuiltAnew) {
    GameObject* first = Spawn(kFlight);
    pool().RecycleParticle(kFlight, first);
    // Shows that the object really is on offer, so the new objects below are not just the result
    // of an empty pool.
    ASSERT_EQ(pool().PooledCount(kFlight), 1u);
    GameObject* second = Spawn(kFlight);
    GameObject* third = Spawn(kFlight);
    EXPECT_NE(second, first);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // The two spawns left the filed object where it was; for this path the pool fills up but is
    // not drawn from.
    EXPECT_EQ(pool().PooledCount(kFlight), 1u);
}

// --- what a spawn does to the effect ---------------------------------------------

TEST_F(ParticleManagerTest, ASpawnedEffectIsActivePlayingOnTheFxLayerWhereAsked) {
    // The same position (3, 4, 0) is given in both cases. Without a parent it is a world position;
    // under this parent at (10, 20, 0) it is local and comes out as (13, 24, 0).
    GameObject* parent = GameObject::Create("Board");
    parent->transform().SetPosition({10, 20, 0});
    struct Case {
        const char* what;
        Transform* parent;
        Vector3 world;
    };
    const Case cases[] = {
        {"in the world", nullptr, {3, 4, 0}},
        {"under a parent, local", &parent->transform(), {13, 24, 0}},
    };
    for (const Case& c : cases) {
        // Once from the template, once out of the pool, where it sat hidden elsewhere.
        for (int round = 0; round < 2; ++round) {
            GameObject* go = pool().SpawnParticle(kSelfReturning, {3, 4, 0}, c.parent, -2);
            ASSERT_NE(go, nullptr) << c.what;
            EXPECT_TRUE(go->activeInHierarchy()) << c.what << " round " << round;
            EXPECT_EQ(go->transform().parent(), c.parent) << c.what << " round " << round;
            EXPECT_EQ(go->transform().position(), c.world) << c.what << " round " << round;
            // The effect carries the path it was spawned from, which has to match the one it is
            // filed under for reuse.
            EXPECT_EQ(go->GetComponent<FXSelfDestroy>()->path, kSelfReturning) << c.what;
            // The grain sits two levels down, so its layer shows that the whole tree was switched
            // and not just the root.
            const Transform* grain = go->transform().Find("Sparks/Grain");
            ASSERT_NE(grain, nullptr);
            EXPECT_EQ(go->layer(), Layers::FX) << c.what;
            EXPECT_EQ(grain->gameObject().layer(), Layers::FX) << c.what;
            const auto systems = go->GetComponentsInChildren<ParticleSystem>();
            ASSERT_EQ(systems.size(), 2u);
            for (const ParticleSystem* system : systems) {
                EXPECT_TRUE(system->isPlaying()) << c.what << " round " << round;
            }
            pool().RecycleParticle(kSelfReturning, go);
            EXPECT_FALSE(go->activeSelf());
            // Layer and position are spoiled while the effect waits. The second round passes only
            // if a spawn sets them again; the parent too has changed by then, since the effect
            // waits under the pool.
            go->SetLayer(Layers::Default);
            go->transform().SetPosition({-50, -50, 0});
        }
    }
}

TEST_F(ParticleManagerTest, AHandedBackEffectWaitsHiddenUnderThePoolWhereItWas) {
    GameObject* go = Spawn(kPlain, {5, 6, 0});
    pool().RecycleParticle(kPlain, go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), &pool().transform());
    // The world position survives the move under the pool, so an effect that is handed back does
    // not jump.
    EXPECT_EQ(go->transform().position(), (Vector3{5, 6, 0}));
    EXPECT_EQ(pool().PooledCount(kPlain), 1u);
}

TEST_F(ParticleManagerTest, HandingBackStripsTheCloneMarkOnlyWhenItFollowsTheName) {
    struct Case {
        const char* name;
        const char* after;
    };
    // The place of the first mark decides. If it comes after at least one character, every mark is
    // cut out, even one in the middle, so "a(Clone)b(Clone)" becomes "ab". If the name begins with
    // a mark, nothing is cut, not even a later one. The match is case-sensitive.
    const Case cases[] = {
        {"effect_collect(Clone)", "effect_collect"},
        {"effect_collect(Clone)(Clone)", "effect_collect"},
        {"a(Clone)b(Clone)", "ab"},
        {"x(Clone)", "x"},
        {"effect_collect", "effect_collect"},
        {"(Clone)", "(Clone)"},  // at the very start: left alone
        {"(Clone)x(Clone)", "(Clone)x(Clone)"},
        {"effect(clone)", "effect(clone)"},
    };
    for (const Case& c : cases) {
        GameObject* go = Spawn(kPlain);
        go->SetName(c.name);
        pool().RecycleParticle(kPlain, go);
        EXPECT_EQ(go->name(), c.after) << c.name;
        // Destroyed so that the next row builds a new effect instead of getting this one back.
        GameObject::DestroyImmediate(go);
    }
}

// --- timed ends and dead effects ---------------------------------------------------

TEST_F(ParticleManagerTest, OnlyMinusOneEndsTheEffectFiveSecondsLater) {
    struct Case {
        float destroyAfter;
        bool ends;
    };
    // The value is a switch and not a number of seconds: 5 does not end the effect after five
    // seconds, and -1.5 shows that being negative is not enough.
    const Case cases[] = {{-1, true}, {-2, false}, {5, false}, {0, false}, {-1.5f, false}};
    std::vector<std::pair<Case, Ref<GameObject>>> spawned;
    for (const Case& c : cases) spawned.emplace_back(c, Spawn(kPlain, {}, c.destroyAfter));
    // Spawned at tick 0: due at 300,000, the end of frame 300.
    app().RunFrames(299);
    for (const auto& [c, go] : spawned) EXPECT_TRUE(go) << c.destroyAfter << " at " << Now();
    app().Frame();
    for (const auto& [c, go] : spawned) EXPECT_EQ(!go, c.ends) << c.destroyAfter << " at " << Now();
    // Another ten seconds, to show that the other values do not lead to a later end either.
    app().RunFrames(600);
    for (const auto& [c, go] : spawned) EXPECT_EQ(!go, c.ends) << c.destroyAfter << " at " << Now();
}

TEST_F(ParticleManagerTest, AnEffectDestroyedWhileItWaitsIsPrunedAndNeverHandedOut) {
    GameObject* doomed = Spawn(kPlain);
    GameObject* kept = Spawn(kPlain);
    pool().RecycleParticle(kPlain, doomed);
    pool().RecycleParticle(kPlain, kept);
    const Ref<GameObject> doomedRef(doomed);
    // Destroy takes effect at the end of the frame, so the object still exists during the next
    // checks and the pool must recognise that it is on its way out.
    GameObject::Destroy(doomed);
    // Asked to go at the end of this frame: already no longer on offer.
    EXPECT_EQ(pool().PooledCount(kPlain), 1u);
    // The doomed effect was filed first and would be next in line; getting the second one shows
    // that it was skipped.
    EXPECT_EQ(Spawn(kPlain), kept);
    app().Frame();
    EXPECT_FALSE(doomedRef);
    // The pool is empty now, so this one has to be built.
    GameObject* fresh = Spawn(kPlain);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept);
    EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(ParticleManagerTest, ATimedEffectHandedBackEarlyIsNotFiledAndDiesOnTime) {
    GameObject* timed = Spawn(kPlain, {}, -1);
    const Ref<GameObject> timedRef(timed);
    // One of the five seconds has passed, so the timed end is still to come when the effect is
    // handed back.
    app().RunFrames(60);
    pool().RecycleParticle(kPlain, timed);
    EXPECT_FALSE(timed->activeSelf());
    // Had it been filed, the next spawn could receive an effect that vanishes four seconds later
    // in the middle of its new use.
    EXPECT_EQ(pool().PooledCount(kPlain), 0u);
    GameObject* next = Spawn(kPlain);
    EXPECT_NE(next, timed);
    app().RunFrames(240);  // to tick 300,000
    EXPECT_FALSE(timedRef);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(ParticleManagerTest, TheSceneTakesLooseEffectsAndLeavesThePooledOnes) {
    app().scenes().RegisterScene("Next", [] {});
    // Not handed back, so it belongs to the running scene and goes with it. The second effect
    // waits under the pool, which outlives the change of scene, and is therefore still there to be
    // spawned.
    const Ref<GameObject> loose(Spawn(kPlain));
    GameObject* waiting = Spawn(kPlain);
    pool().RecycleParticle(kPlain, waiting);
    SceneManager::LoadScene("Next");
    app().Frame();
    EXPECT_FALSE(loose);
    EXPECT_EQ(Spawn(kPlain), waiting);
}

// --- bad input ---------------------------------------------------------------------

TEST_F(ParticleManagerTest, AMissingTemplateIsLoggedWithItsPathAndGivesNothing) {
    EXPECT_EQ(Spawn("Effects/Common/no_such_effect"), nullptr);
    // At least one error has to name the path; further ones that mention it are allowed.
    EXPECT_GE(log.Errors({"Effects/Common/no_such_effect"}), 1);
}

TEST_F(ParticleManagerTest, AnEffectHandedBackWithoutAPathIsDestroyed) {
    const Ref<GameObject> go(Spawn(kPlain));
    pool().RecycleParticle("", go.get());
    // The effect is gone by the end of this frame, so the Ref is checked after it.
    app().Frame();
    EXPECT_FALSE(go);
    EXPECT_EQ(pool().PooledCount(""), 0u);
}

TEST_F(ParticleManagerTest, HandingBackNothingOrADyingEffectIsLoggedAndFilesNothing) {
    pool().RecycleParticle(kPlain, nullptr);
    GameObject* dying = Spawn(kPlain);
    GameObject::Destroy(dying);
    // The pointer is still valid here, because the object is removed only at the end of the frame
    // and none has run since.
    pool().RecycleParticle(kPlain, dying);
    // One error for the null and one for the dying effect, and both name the path they were handed
    // back to.
    EXPECT_EQ(log.Errors({"ParticleManager", kPlain}), 2);
    EXPECT_EQ(pool().PooledCount(kPlain), 0u);
}

}  // namespace
}  // namespace crumble
