#include <gtest/gtest.h>

#include <string>

#include "ArtFixture.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Configure.h"
#include "services/ItemType.h"

namespace crumble {
namespace {

using MotionData = test::ShippedArt;

// Every kind the board shows by its skeleton has its skin, and the skin's
// body is the same picture the piece takes when it changes kind without a
// skeleton, so both ways of showing a special piece agree.
TEST_F(MotionData, TheSpecialPiecesSkeletonHasASkinPerSpecialPiece) {
    const auto skeleton = Resources::Load<SkeletonData>(Configure::SpineSymbol);
    ASSERT_TRUE(skeleton);
    for (const auto& [kind, skin] : Configure::dictSpineSymbolSkinName()) {
        SCOPED_TRACE(skin);
        ASSERT_TRUE(skeleton->HasSkin(skin));
        std::shared_ptr<Sprite> body;
        for (const SkeletonData::Part& part : skeleton->PartsOf(skin))
            if (part.slot == "body") body = part.sprite;
        ASSERT_TRUE(body);
        const auto changed = Configure::TypeResourcePathDict().find(kind);
        const std::string path = changed != Configure::TypeResourcePathDict().end()
                                     ? changed->second
                                     : std::string(Configure::SpriteSame);
        EXPECT_EQ(body, Picture(path));
    }
    EXPECT_TRUE(skeleton->FindAnimation("create"));
    EXPECT_TRUE(skeleton->FindAnimation("normal"));
}

TEST_F(MotionData, TheSkeletonTemplateWearsTheSkeleton) {
    const auto prefab = Resources::Load<ObjectTemplate>(Configure::SpineSymbol);
    ASSERT_TRUE(prefab);
    GameObject* object = prefab->Instantiate();
    const auto* skeleton = object->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->skeletonData(), Resources::Load<SkeletonData>(Configure::SpineSymbol));
}

// The piece controller holds still in "Idle" and shakes in "HintShake",
// telling the board when a shake starts and ends. It turns the piece only:
// the board's own tweens scale and move it, and an animator writing those
// would undo them every frame.
TEST_F(MotionData, ThePieceControllerTurnsThePieceOnly) {
    const auto controller = Resources::Load<AnimatorController>("Animations/col0");
    ASSERT_TRUE(controller);
    ASSERT_GE(controller->FindState("Idle"), 0);
    ASSERT_GE(controller->FindState("HintShake"), 0);
    EXPECT_EQ(controller->defaultState(), controller->FindState("Idle"));
    EXPECT_TRUE(controller->StateLoops(controller->FindState("HintShake")));
    for (const auto& state : controller->states()) {
        SCOPED_TRACE(state.name);
        ASSERT_TRUE(state.clip);
        for (const auto& curve : state.clip->curves()) {
            EXPECT_EQ(curve.path, "");
            EXPECT_EQ(curve.property, AnimationClip::Property::Rotation);
        }
    }
    const auto& shake =
        controller->states()[static_cast<std::size_t>(controller->FindState("HintShake"))];
    ASSERT_EQ(shake.clip->events().size(), 2u);
    EXPECT_EQ(shake.clip->events()[0].function, "OnShakeHintStart");
    EXPECT_EQ(shake.clip->events()[1].function, "OnShakeHintComplete");
    // Idle puts the piece upright again whenever a shake is cut short.
    const auto& idle =
        controller->states()[static_cast<std::size_t>(controller->FindState("Idle"))];
    EXPECT_EQ(idle.clip->curves().at(0).Evaluate(0).numbers[0], 0);
}

// The cell's blur overlay flashes when "Blur" is played and then hides its
// picture again, as the board leaves it active after the first flash.
TEST_F(MotionData, TheBlurMaskFlashesOnceAndHides) {
    const auto prefab = Resources::Load<ObjectTemplate>(Configure::NodeBlurMaskPrefabPath);
    ASSERT_TRUE(prefab);
    GameObject* mask = prefab->Instantiate();
    EXPECT_FALSE(mask->activeSelf());
    Transform* child = mask->transform().Find("Sprite");
    ASSERT_TRUE(child);
    auto* picture = child->gameObject().GetComponent<SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite());

    mask->SetActive(true);
    auto* animator = mask->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    animator->CrossFadeInFixedTime("Blur", 0);
    app_.RunFrames(6);  // 0.1 s
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_GT(picture->color().a, 0.5f);

    app_.RunFrames(36);  // 0.7 s in all
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(child->gameObject().activeSelf());
}

}  // namespace
}  // namespace crumble
