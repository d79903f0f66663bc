/*
 * Carries a skeleton's pool key and brings the object home. Init writes the key at hand-out, Start
 * applies the skin and drawing order, and Recircle picks the manager by path, parks the object
 * under it and files it in the queue. The skeleton component is looked up once and cached in
 * skeleton_, through a silent lookup and one that logs.
 */
#include "services/SpinePoolObject.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/Configure.h"
#include "services/SpineManager.h"
#include "services/SpriteSpineManager.h"

namespace crumble {
namespace {

// The drawing order of a board piece's skeleton: the pieces' own.
constexpr int kBoardPieceOrder = Configure::orderItem;

}  // namespace

void SpinePoolObject::Init(std::string_view path_, std::string_view skin_,
                           std::string_view animation) {
    path = path_;
    skin = skin_;
    animPlaying = animation;
    inPool = false;
}

// Decides both the pool and the drawing order, so it depends on path having been set by Init.
bool SpinePoolObject::IsBoardPiece() const {
    return path == Configure::SpineSymbol;
}

SkeletonAnimation* SpinePoolObject::FindSkeleton() {
    if (!skeleton_) skeleton_ = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    return skeleton_.get();
}

SkeletonAnimation* SpinePoolObject::skeletonComponent() {
    if (!FindSkeleton()) {
        Log::Error("SpinePoolObject on '", gameObject().name(), "' (", path,
                   "): the object has no SkeletonAnimation");
    }
    return skeleton_.get();
}

void SpinePoolObject::Start() {
    SkeletonAnimation* skeleton = skeletonComponent();
    if (!skeleton) return;
    // An empty skin, or a skeleton without data, keeps whatever skin it already has.
    if (!skin.empty() && skeleton->skeletonData()) {
        skeleton->SetInitialSkinName(skin);
        skeleton->skeleton().SetSkin(skin);
    }
    if (IsBoardPiece()) skeleton->SetSortingOrder(kBoardPieceOrder);
}

// A copy's cached reference would otherwise still point at the original's skeleton, and animating
// the copy would move the original.
void SpinePoolObject::OnCopied(const CopyMap& map) {
    skeleton_ = map.Remap(skeleton_);
}

void SpinePoolObject::SetAnimation(std::string_view animName, bool loop) {
    if (SkeletonAnimation* skeleton = skeletonComponent()) {
        skeleton->state().SetAnimation(0, animName, loop);
    }
}

void SpinePoolObject::SetAnimation() {
    SetAnimation(animPlaying, true);
}

void SpinePoolObject::Recircle() {
    if (IsBoardPiece()) {
        // The name follows the skin, and is written only when it differs.
        if (gameObject().name() != skin) gameObject().SetName(skin);
        if (SpriteSpineManager* pool = SpriteSpineManager::Instance()) {
            // Parking comes first, while the object is still active; RecircleSpine then queues it
            // and switches it off.
            ParkUnder(*pool);
            pool->RecircleSpine(&gameObject());
        }
    } else if (SpineManager* pool = SpineManager::Instance()) {
        ParkUnder(*pool);
        pool->RecircleSpine(&gameObject());
    }
    inPool = true;
    // A waiting skeleton plays nothing.
    if (SkeletonAnimation* skeleton = FindSkeleton()) skeleton->state().ClearTracks();
}

// Position and rotation are reset after the change of parent, because they are relative to the new
// one. Scale is not reset here; SpriteSpineManager::Prepare does that at the next hand-out.
void SpinePoolObject::ParkUnder(Component& pool) {
    Transform& self = transform();
    self.SetParent(&pool.transform(), true);
    self.SetLocalPosition(Vector3::zero());
    self.SetEulerAngles(Vector3::zero());
}

}  // namespace crumble
