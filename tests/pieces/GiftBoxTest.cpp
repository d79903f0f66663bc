/*
 * Makes a gift box from its prefab, taps it and watches the animation on track 0 of its skeleton.
 * A tap counts only while canClick is set. The first one clears that flag and starts the opening,
 * and the box's object goes when the opening ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "pieces/BoardFixture.h"
#include "pieces/GiftBox.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/assets/ObjectTemplate.h"
#include "services/Configure.h"
#include "services/ResMgr.h"

namespace crumble::test {
namespace {

class GiftBoxTest : public BoardFixture {
protected:
    GiftBox& Box() {
        const auto prefab = ResMgr::Load<ObjectTemplate>(Configure::SpineLiHe);
        // The checks here are EXPECT because ASSERT needs a function returning void.
        EXPECT_TRUE(prefab);
        GameObject* object = prefab->Instantiate();
        auto* box = object->GetComponent<GiftBox>();
        EXPECT_NE(box, nullptr);
        Frames(1);  // the box finds its skeleton when it starts
        return *box;
    }
    // Gives an empty string when the box has no skeleton or track 0 is idle, so a comparison fails
    // instead of crashing.
    static std::string Playing(const GiftBox& box) {
        const auto entry = box.sa ? box.sa->state().GetCurrent(0) : nullptr;
        return entry ? entry->animationName() : std::string();
    }
};

TEST_F(GiftBoxTest, ABoxNotReadyIgnoresTaps) {
    GiftBox& box = Box();
    ASSERT_TRUE(box.sa);
    box.OnClick();
    EXPECT_EQ(Playing(box), "idle");
}

TEST_F(GiftBoxTest, TwoQuickTapsOpenOnceAndTheBoxGoesWhenItsAnimationEnds) {
    GiftBox& box = Box();
    // The reference turns false once the box is destroyed, whereas the plain reference above would
    // dangle.
    const Ref<GiftBox> held(&box);
    box.canClick = true;
    GiftBox::Tap(held);
    EXPECT_FALSE(box.canClick);
    EXPECT_EQ(Playing(box), "animation3_3");
    const auto first = box.sa->state().GetCurrent(0);
    GiftBox::Tap(held);
    EXPECT_EQ(box.sa->state().GetCurrent(0), first) << "the opening is not started again";
    const int frames = FramesUntil([&] { return !held; });
    EXPECT_GT(frames, 0);
    // At 60 frames a second 0.9 s is 54 frames, which leaves a few to spare.
    EXPECT_LE(frames, 60);  // the opening lasts 0.9 s
    GiftBox::Tap(held);     // the bar's button after the box has gone: nothing
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace crumble::test
