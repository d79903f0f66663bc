#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace crumble {

class Sprite;
class SkeletonData;

// A skeleton in the world: a SkeletonData (SkeletonData.h) worn as slot child
// objects (Skeleton.h), animated by tracks (AnimationState.h), drawn as one
// drawable at its sorting layer and order, its slots in slot order.
//
//   auto* spine = object->AddComponent<SkeletonAnimation>();
//   spine->SetSkeletonData(Resources::Load<SkeletonData>("Animations/Test/star"));
//   spine->skeleton().SetSkin("bomb3");
//   spine->state().SetAnimation(0, "create", false);
//   spine->state().AddAnimation(0, "normal", true, 1.0);
//
// Fields a template may set before it wakes: the data, the initial skin and
// an animation to start on track 0. The slots are built when it wakes (or when
// data is set later), so skins and tracks are for a skeleton that has woken.
// The skeleton steps in the Update phase: tracks, pose, then completion
// callbacks.
//
// Drawing under a UI canvas: VisibleParts() gives each part's picture, colour
// and corners in world space in drawing order, for a canvas to draw in its own
// order; such a skeleton is switched off (SetEnabled(false)) so the world does
// not draw it too. Its tracks then need the canvas to call Step() each frame.
class SkeletonAnimation : public Drawable {
public:
    SkeletonAnimation();
    // A copy wears the same data and skin and starts the same animation; it
    // plays no track of the original's.
    SkeletonAnimation(const SkeletonAnimation& other);

    // --- data ---
    const std::shared_ptr<SkeletonData>& skeletonData() const { return data_; }
    // Builds the slots (at once when awake, else on waking) in the initial skin.
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    const std::string& initialSkinName() const { return initialSkin_; }
    void SetInitialSkinName(std::string skin) { initialSkin_ = std::move(skin); }
    // Played on track 0 when the skeleton is built.
    void SetStartingAnimation(std::string animation, bool loop);
    const std::string& startingAnimation() const { return startingAnimation_; }
    bool startingLoop() const { return startingLoop_; }

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }

    // Tracks, pose, completions: what Update does.
    void Step();

    // --- drawing ---
    struct Part {
        std::shared_ptr<Sprite> sprite;
        std::array<Vector3, 4> corners;  // world space, counter-clockwise from the bottom-left
        Color color;
    };
    // The parts that show now (their slot active, a sprite, some alpha), in drawing order.
    std::vector<Part> VisibleParts() const;
    bool HasContent() const override { return data_ != nullptr; }
    void Draw(const DrawContext& context) override;

protected:
    void Awake() override;
    void Update() override { Step(); }
    void OnCopied(const CopyMap& map) override;

private:
    void Build();

    std::shared_ptr<SkeletonData> data_;
    std::string initialSkin_;
    std::string startingAnimation_;
    bool startingLoop_ = true;
    bool awake_ = false;
    Skeleton skeleton_;
    AnimationState state_;
};

}  // namespace crumble
