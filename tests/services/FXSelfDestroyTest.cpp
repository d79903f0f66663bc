#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "services/FXSelfDestroy.h"
#include "services/ParticleManager.h"
#include "services/PoolFixture.h"

namespace crumble {
namespace {

class FXSelfDestroyTest : public test::PoolFixture {
protected:
    ParticleManager& pool() { return *ParticleManager::Instance(); }

    // Runs frames until the effect has gone back (inactive), at most `limit`;
    // the tick of the frame it went back in.
    Ticks TickOfReturn(GameObject& go, int limit = 2000) {
        for (int i = 0; i < limit && go.activeSelf(); ++i) app().Frame();
        EXPECT_FALSE(go.activeSelf()) << "still out after " << limit << " frames";
        return Now();
    }
};

// The count runs in whole frames of 1,000 ticks and the effect goes back in the
// first frame in which strictly more than its time has gone by.
TEST_F(FXSelfDestroyTest, GoesBackInTheFirstFrameStrictlyPastItsTime) {
    struct Case {
        float destroyTime;
        Ticks backAt;
    };
    const Case cases[] = {
        {5, 301'000},                        // 5 s exactly after frame 300 is not past it
        {0.5f, 31'000}, {1.0f / 60, 2'000},  // one frame's worth: past it only after the second
        {0.01f, 1'000}, {0, 1'000},
    };
    for (const Case& c : cases) {
        GameObject* go = pool().SpawnParticle(kSelfReturning, {}, nullptr, -2);
        go->GetComponent<FXSelfDestroy>()->destroyTime = c.destroyTime;
        const Ticks start = Now();
        EXPECT_EQ(TickOfReturn(*go) - start, c.backAt) << c.destroyTime;
        EXPECT_EQ(go->transform().parent(), &pool().transform()) << c.destroyTime;
        EXPECT_EQ(go->GetComponent<FXSelfDestroy>()->timer(), 0) << c.destroyTime;
        GameObject::DestroyImmediate(go);
    }
}

TEST_F(FXSelfDestroyTest, EachReturnRestartsTheCountAndTheNextSpawnReusesIt) {
    GameObject* go = pool().SpawnParticle(kSelfReturning, {1, 1, 0}, nullptr, -2);
    const Ticks first = TickOfReturn(*go);
    EXPECT_EQ(first, 301'000);
    EXPECT_EQ(pool().PooledCount(kSelfReturning), 1u);
    // Waiting hidden, it does not count.
    app().RunFrames(100);
    EXPECT_EQ(go->GetComponent<FXSelfDestroy>()->timer(), 0);

    const Ticks respawned = Now();
    EXPECT_EQ(pool().SpawnParticle(kSelfReturning, {2, 2, 0}, nullptr, -2), go);
    EXPECT_EQ(TickOfReturn(*go) - respawned, 301'000);
}

TEST_F(FXSelfDestroyTest, AnEffectOfTheColourPieceFlightGoesBackButIsNeverReused) {
    GameObject* go = pool().SpawnParticle(kFlight, {}, nullptr, -2);
    ASSERT_EQ(go->GetComponent<FXSelfDestroy>()->path, kFlight);
    TickOfReturn(*go);
    EXPECT_NE(pool().SpawnParticle(kFlight, {}, nullptr, -2), go);
}

TEST_F(FXSelfDestroyTest, TimedToDieBeforeItsOwnTimeItIsGoneAtFiveSeconds) {
    GameObject* go = pool().SpawnParticle(kSelfReturning, {}, nullptr, -1);
    go->GetComponent<FXSelfDestroy>()->destroyTime = 6;
    const Ref<GameObject> ref(go);
    app().RunFrames(300);
    EXPECT_FALSE(ref);
    EXPECT_EQ(pool().PooledCount(kSelfReturning), 0u);
}

}  // namespace
}  // namespace crumble
