/*
 * Takes skeletons from two pools, gives them back and checks what state each object is in after
 * the trip. GetSpine hands out an object for a path and skin, reusing the oldest one returned for
 * that pair or building from the template. The object's SpinePoolObject records what it was taken
 * for, starts its animation and sends it back through Recircle. The menu and board pools share the
 * queueing but differ in the name, scale and drawing order they leave on an object. Animation and
 * skin checks depend on frames being run, since a skeleton puts on its skin when it starts, not
 * when it is handed out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "services/PoolFixture.h"
#include "services/SpineManager.h"
#include "services/SpinePoolObject.h"
#include "services/SpriteSpineManager.h"

namespace crumble {
namespace {

// Gives each test one live manager of each kind, both made before the test body runs. A further
// SpineManager would remove itself, so tests work through these two.
class SpineManagerTest : public test::PoolFixture {
protected:
    SpineManagerTest() {
        menu_ = GameObject::Create("SpineManager")->AddComponent<SpineManager>();
        board_ = GameObject::Create("SpriteSpineManager")->AddComponent<SpriteSpineManager>();
        // Neither manager sits at the origin, so local zero beneath one is not world zero: a
        // skeleton resting at the board pool stands at (0, 100, 0).
        menu_->transform().SetPosition({100, 0, 0});
        board_->transform().SetPosition({0, 100, 0});
    }

    SpineManager& menu() { return *menu_; }
    SpriteSpineManager& board() { return *board_; }

    // Dereferences the component without a check, so the object must still carry it. A test that
    // removes the component has to ask GetComponent itself.
    static SpinePoolObject& Pooled(GameObject* go) { return *go->GetComponent<SpinePoolObject>(); }
    static SkeletonAnimation& Skeleton(GameObject* go) {
        return *go->GetComponent<SkeletonAnimation>();
    }
    // The animation moves the "body" child, not the root, so its local height shows whether a
    // skeleton is being animated.
    static float BodyHeight(GameObject* go) {
        return go->transform().Find("body")->localPosition().y;
    }

private:
    // Plain pointers that are not cleared when a manager is destroyed. A test that destroys the
    // menu manager must look at SpineManager::Instance() afterwards, not at menu().
    SpineManager* menu_;
    SpriteSpineManager* board_;
};

// --- handing out and back -------------------------------------------------------------

TEST_F(SpineManagerTest, AnEmptyQueueBuildsFromTheTemplateAndMarksTheObjectInUse) {
    GameObject* go = menu().GetSpine(kMenuSkeleton, "button_group1", "idle");
    ASSERT_NE(go, nullptr);
    const SpinePoolObject& pooled = Pooled(go);
    EXPECT_EQ(pooled.path, kMenuSkeleton);
    EXPECT_EQ(pooled.skin, "button_group1");
    EXPECT_EQ(pooled.animPlaying, "idle");
    EXPECT_FALSE(pooled.inPool);
    EXPECT_EQ(menu().listObjectUsing(), std::vector<GameObject*>{go});
    // The name is only noted; nothing plays until the caller says so.
    EXPECT_EQ(Skeleton(go).state().GetCurrent(0), nullptr);
}

// Each step takes a skeleton (path, skin) or gives back an earlier one (by its
// take number); a take expects an earlier take's object, or -1 for a new one.
TEST_F(SpineManagerTest, GivenBackSkeletonsComeBackFirstInFirstOutPerPathAndSkin) {
    struct Step {
        bool give;
        const char* path;
        const char* skin;
        // Counts takes alone, from 0. Giving back adds no number, and taking an object a second
        // time gives it a second number.
        int index;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const char* m = kMenuSkeleton;
    const char* s = kBoardSkeleton;
    // In "oldest first", takes 0 and 1 are returned as 1, then 0, so the next two takes must yield
    // 1, then 0. A last-in-first-out pool would yield them the other way round. The two "apart"
    // cases take a different key while an object is waiting, and then check that it is still
    // waiting.
    const Case cases[] = {
        {"given back, taken again",
         {{false, m, "g1", -1}, {true, m, "g1", 0}, {false, m, "g1", 0}, {false, m, "g1", -1}}},
        {"oldest first",
         {{false, m, "g1", -1},
          {false, m, "g1", -1},
          {true, m, "g1", 1},
          {true, m, "g1", 0},
          {false, m, "g1", 1},
          {false, m, "g1", 0}}},
        {"skins keep apart",
         {{false, m, "g1", -1}, {true, m, "g1", 0}, {false, m, "g2", -1}, {false, m, "g1", 0}}},
        {"paths keep apart",
         {{false, m, "bomb3", -1},
          {true, m, "bomb3", 0},
          {false, s, "bomb3", -1},
          {false, m, "bomb3", 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Ref<GameObject>> taken;
        for (const Step& step : c.steps) {
            // Compares addresses, not text. It works because s was set from kBoardSkeleton itself;
            // the same path written as another literal might be sent to the menu pool.
            SpinePool& pool = step.path == kBoardSkeleton ? static_cast<SpinePool&>(board())
                                                          : static_cast<SpinePool&>(menu());
            if (step.give) {
                Pooled(taken.at(static_cast<std::size_t>(step.index)).get()).Recircle();
                continue;
            }
            GameObject* go = pool.GetSpine(step.path, step.skin, "normal");
            ASSERT_NE(go, nullptr) << c.what;
            EXPECT_TRUE(go->activeSelf()) << c.what;
            if (step.index < 0) {
                // A new object must differ from all earlier takes, including those still in use.
                for (const Ref<GameObject>& earlier : taken) EXPECT_NE(earlier.get(), go) << c.what;
            } else {
                EXPECT_EQ(go, taken.at(static_cast<std::size_t>(step.index)).get()) << c.what;
            }
            taken.emplace_back(go);
        }
        // The cases share both pools and reuse keys such as "g1", so leftovers would break the
        // next case's -1 steps. A retaken object is listed twice, and a Ref can tell at the second
        // entry that it is gone.
        for (const Ref<GameObject>& go : taken) GameObject::DestroyImmediate(go.get());
    }
}

// Gives the skeleton a foreign parent, a rotation and a running animation first, so that each
// thing Recircle has to undo really differs from its resting value.
TEST_F(SpineManagerTest, ABoardSkeletonGivenBackTakesItsSkinsNameRestsAtThePoolAndStops) {
    GameObject* piece = GameObject::Create("Piece");
    piece->transform().SetPosition({4, 4, 0});
    GameObject* go = board().GetSpine(kBoardSkeleton, "bomb3", "normal");
    go->transform().SetParent(&piece->transform(), false);
    go->transform().SetLocalEulerAngles({0, 0, 30});
    app().Frame();  // starts: wears its skin, draws among the pieces
    EXPECT_EQ(Skeleton(go).skeleton().skinName(), "bomb3");
    EXPECT_EQ(Skeleton(go).sortingOrder(), 3);
    Pooled(go).SetAnimation("normal", true);
    app().RunFrames(15);
    // Fifteen frames in, the body is off its starting height. Without this check, the comparison
    // at the end would also pass for an animation that never ran.
    const float moved = BodyHeight(go);
    EXPECT_GT(moved, 0);

    Pooled(go).Recircle();
    EXPECT_EQ(go->name(), "bomb3");
    EXPECT_EQ(go->transform().parent(), &board().transform());
    EXPECT_EQ(go->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(go->transform().eulerAngles().z, 0);
    EXPECT_TRUE(Pooled(go).inPool);
    EXPECT_EQ(Skeleton(go).state().GetCurrent(0), nullptr);
    EXPECT_TRUE(board().listObjectUsing().empty());
    EXPECT_EQ(board().PooledCount(kBoardSkeleton, "bomb3"), 1u);
    app().RunFrames(30);
    // Stopping freezes the pose and does not rewind it: after 30 more frames the body is still at
    // the height it had when given back.
    EXPECT_EQ(BodyHeight(go), moved);
}

// The menu pool leaves the template's name on the object, where the board pool renames it to the
// skin.
TEST_F(SpineManagerTest, AMenuSkeletonGivenBackKeepsItsName) {
    GameObject* go = menu().GetSpine(kMenuSkeleton, "g1", "normal");
    Pooled(go).Recircle();
    EXPECT_EQ(go->name(), "SpineImageGroup");
    EXPECT_EQ(go->transform().parent(), &menu().transform());
    EXPECT_EQ(menu().PooledCount(kMenuSkeleton, "g1"), 1u);
}

// The scale of 2 is set before the return. The board pool resets it on the next take, while a menu
// skeleton comes back still doubled, so a menu caller that needs a given scale has to set it.
TEST_F(SpineManagerTest, OnlyTheBoardPoolHandsOutAtScaleOne) {
    struct Case {
        SpinePool* pool;
        const char* path;
        Vector3 scaleAfter;
    };
    const Case cases[] = {
        {&board(), kBoardSkeleton, Vector3::one()},
        {&menu(), kMenuSkeleton, Vector3{2, 2, 1}},
    };
    for (const Case& c : cases) {
        GameObject* go = c.pool->GetSpine(c.path, "row0", "normal");
        go->transform().SetLocalScale({2, 2, 1});
        Pooled(go).Recircle();
        EXPECT_EQ(c.pool->GetSpine(c.path, "row0", "normal"), go) << c.path;
        EXPECT_EQ(go->transform().localScale(), c.scaleAfter) << c.path;
    }
}

// The skeleton is moved to a holder before the manager goes, so its place no longer depends on the
// manager. Recircle must then cope with a null Instance: it still marks the object pooled and
// clears track 0, but has nowhere to move it.
TEST_F(SpineManagerTest, GivingBackWithoutAPoolLeavesTheObjectWhereItIsAndStill) {
    GameObject* go = menu().GetSpine(kMenuSkeleton, "g1", "normal");
    GameObject* holder = GameObject::Create("Holder");
    go->transform().SetParent(&holder->transform(), false);
    GameObject::DestroyImmediate(&menu().gameObject());
    ASSERT_EQ(SpineManager::Instance(), nullptr);
    Pooled(go).SetAnimation();
    Pooled(go).Recircle();
    EXPECT_EQ(go->transform().parent(), &holder->transform());
    EXPECT_TRUE(Pooled(go).inPool);
    EXPECT_EQ(Skeleton(go).state().GetCurrent(0), nullptr);
}

// --- dead skeletons ---------------------------------------------------------------------

TEST_F(SpineManagerTest, ADestroyedHeadOfQueueIsSkippedForANewObject) {
    GameObject* dead = board().GetSpine(kBoardSkeleton, "row0", "normal");
    Pooled(dead).Recircle();
    GameObject::DestroyImmediate(dead);
    // A destroyed object is not counted even though it was queued, so the count tells how many can
    // really be handed out again.
    EXPECT_EQ(board().PooledCount(kBoardSkeleton, "row0"), 0u);
    GameObject* fresh = board().GetSpine(kBoardSkeleton, "row0", "normal");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_FALSE(Pooled(fresh).inPool);
}

// Three objects share one queue and the middle one dies while in use. The walk over the in-use
// list must step past it, leaving the list empty and two objects pooled.
TEST_F(SpineManagerTest, GivingAllBackGoesLastFirstAndPrunesTheDeadInBothPools) {
    struct Case {
        SpinePool* pool;
        const char* path;
    };
    const Case cases[] = {{&board(), kBoardSkeleton}, {&menu(), kMenuSkeleton}};
    for (const Case& c : cases) {
        GameObject* first = c.pool->GetSpine(c.path, "g", "normal");
        GameObject* died = c.pool->GetSpine(c.path, "g", "normal");
        GameObject* last = c.pool->GetSpine(c.path, "g", "normal");
        // A piece destroyed with its skeleton still on it.
        GameObject::DestroyImmediate(died);
        c.pool->RecircleAllUsingSpineObject();
        EXPECT_TRUE(c.pool->listObjectUsing().empty()) << c.path;
        EXPECT_EQ(c.pool->PooledCount(c.path, "g"), 2u) << c.path;
        EXPECT_TRUE(Pooled(first).inPool && Pooled(last).inPool) << c.path;
        // Given back last first, so the last one handed out is the first to return.
        EXPECT_EQ(c.pool->GetSpine(c.path, "g", "normal"), last) << c.path;
        EXPECT_EQ(c.pool->GetSpine(c.path, "g", "normal"), first) << c.path;
    }
}

// Without its SpinePoolObject the skeleton cannot be queued again. It is dropped from the in-use
// list, stays under its holder and adds nothing to the pool count.
TEST_F(SpineManagerTest, GivingAllBackDropsAnObjectThatLostItsPoolComponent) {
    GameObject* go = menu().GetSpine(kMenuSkeleton, "g1", "normal");
    GameObject* holder = GameObject::Create("Holder");
    go->transform().SetParent(&holder->transform(), false);
    GameObject::Destroy(go->GetComponent<SpinePoolObject>());
    // Destroy takes effect during the frame, so the component is gone only after this one has run.
    app().Frame();
    ASSERT_EQ(go->GetComponent<SpinePoolObject>(), nullptr);
    menu().RecircleAllUsingSpineObject();
    EXPECT_TRUE(menu().listObjectUsing().empty());
    EXPECT_EQ(go->transform().parent(), &holder->transform());
    EXPECT_EQ(menu().PooledCount(kMenuSkeleton, "g1"), 0u);
}

// --- one of each ------------------------------------------------------------------------

TEST_F(SpineManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsPools) {
    GameObject* go = menu().GetSpine(kMenuSkeleton, "g1", "normal");
    Pooled(go).Recircle();
    // Held by Ref because the object destroys itself during the next frame, and a plain pointer
    // could not show that.
    const Ref<GameObject> second(GameObject::Create("SpineManager (again)"));
    second->AddComponent<SpineManager>();
    // The first manager stays the instance both before and after the duplicate is gone. An
    // instance overwritten by the newcomer, or cleared as it leaves, would fail one of the two
    // checks.
    EXPECT_EQ(SpineManager::Instance(), &menu());
    app().Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(SpineManager::Instance(), &menu());
    EXPECT_EQ(menu().GetSpine(kMenuSkeleton, "g1", "normal"), go);
}

TEST_F(SpineManagerTest, TheStartedSkeletonWearsThePoolSkinAndPlaysOnTrackZero) {
    GameObject* go = menu().GetSpine(kMenuSkeleton, "row0", "normal");
    // With no arguments it plays the name noted by GetSpine, looping. It is called before the
    // skeleton's first frame, so the start that follows must not wipe the track.
    Pooled(go).SetAnimation();
    app().Frame();
    EXPECT_EQ(Skeleton(go).skeleton().skinName(), "row0");
    EXPECT_EQ(Skeleton(go).sortingOrder(), 7);  // menus keep the template's order
    const auto entry = Skeleton(go).state().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animationName(), "normal");
    EXPECT_TRUE(entry->loop());
}

// --- bad input --------------------------------------------------------------------------

TEST_F(SpineManagerTest, AMissingTemplateIsLoggedAndGivesNothing) {
    EXPECT_EQ(menu().GetSpine("Prefabs/SpineAnim/none", "g1", "normal"), nullptr);
    EXPECT_GE(log.Errors({"Prefabs/SpineAnim/none"}), 1);
    EXPECT_TRUE(menu().listObjectUsing().empty());
}

// A null pointer and an object without a SpinePoolObject are both ignored: the stray is neither
// hidden nor moved under the pool.
TEST_F(SpineManagerTest, GivingBackNothingOrAnUnpooledObjectChangesNothing) {
    menu().RecircleSpine(nullptr);
    GameObject* stray = GameObject::Create("Stray");
    menu().RecircleSpine(stray);
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(stray->transform().parent(), nullptr);
}

}  // namespace
}  // namespace crumble
