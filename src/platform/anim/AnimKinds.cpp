/*
 * Connects the animation types to the resource loader and to object templates. One registration
 * call ties each file ending to its loader and each component name to a reader function. A reader
 * runs when a template holds that component and sets only the fields the template gives, so
 * whatever the component already had stands for the rest.
 */
#include "platform/anim/AnimKinds.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TemplateFields.h"

namespace crumble {
namespace {

// Shared by the skeleton and particle readers, as both components are drawables; layer and order
// can be given independently.
void ReadSorting(Drawable& drawable, TemplateFields& fields) {
    std::string layer;
    if (fields.Read("sortingLayer", layer)) drawable.SetSortingLayerName(layer);
    int order = 0;
    if (fields.Read("order", order)) drawable.SetSortingOrder(order);
}

// "controller": path, "speed", "enabled".
void ReadAnimator(Animator& animator, TemplateFields& fields) {
    std::shared_ptr<AnimatorController> controller;
    if (fields.ReadAsset("controller", controller)) animator.SetController(std::move(controller));
    double speed = 1;
    if (fields.Read("speed", speed)) animator.SetSpeed(speed);
    fields.ReadEnabled(animator);
}

// "skeleton": path, "skin", "animation", "loop", "sortingLayer", "order", "enabled".
void ReadSkeletonAnimation(SkeletonAnimation& skeleton, TemplateFields& fields) {
    std::string skin;
    if (fields.Read("skin", skin)) skeleton.SetInitialSkinName(skin);
    // Name and loop flag are set by a single call, so both start from the component's present
    // values. A template that gives only "loop" thus keeps the animation name it had, and one that
    // gives only "animation" keeps the loop flag.
    std::string animation = skeleton.startingAnimation();
    bool loop = skeleton.startingLoop();
    const bool named = fields.Read("animation", animation);
    const bool looped = fields.Read("loop", loop);
    if (named || looped) skeleton.SetStartingAnimation(animation, loop);
    std::shared_ptr<SkeletonData> data;
    if (fields.ReadAsset("skeleton", data)) skeleton.SetSkeletonData(std::move(data));
    // This has to come after the skeleton is set, and it asks the component because data has been
    // moved from. An empty name is accepted as no animation. A wrong name is reported, but it
    // stays set on the component.
    if (named && !animation.empty() && skeleton.skeletonData() &&
        !skeleton.skeletonData()->FindAnimation(animation)) {
        fields.Error("animation", "the skeleton has no animation \"" + animation + "\"");
    }
    ReadSorting(skeleton, fields);
    fields.ReadEnabled(skeleton);
}

// "effect": path, "playOnAwake", "sortingLayer", "order", "enabled".
void ReadParticleSystem(ParticleSystem& system, TemplateFields& fields) {
    std::shared_ptr<ParticleEffect> effect;
    if (fields.ReadAsset("effect", effect)) system.SetEffect(std::move(effect));
    bool play = system.playOnAwake();
    if (fields.Read("playOnAwake", play)) system.SetPlayOnAwake(play);
    ReadSorting(system, fields);
    fields.ReadEnabled(system);
}

}  // namespace

void RegisterAnimKinds() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a repeated call returns at once and no kind or component is
    // entered twice.
    registered = true;
    // Their loaders load the sprites and clips they name, which only the main thread may.
    constexpr auto kMain = Resources::LoadThread::Main;
    Resources::RegisterKind<AnimatorController>({".anim"}, &AnimatorController::Load, kMain);
    Resources::RegisterKind<AnimationClip>({".clip.json"}, &AnimationClip::Load, kMain);
    Resources::RegisterKind<SkeletonData>({".skel.json"}, &SkeletonData::Load, kMain);
    Resources::RegisterKind<ParticleEffect>({".fx.json"}, &ParticleEffect::Load, kMain);
    ComponentRegistry::Register<Animator>("Animator", &ReadAnimator);
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation", &ReadSkeletonAnimation);
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem", &ReadParticleSystem);
}

}  // namespace crumble
