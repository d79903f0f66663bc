#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class SkeletonAnimation;

// On every pooled skeleton object: remembers which pool it belongs to (its
// template path and skin), wears that skin once it starts, and gives itself
// back. Board-piece skeletons ("Prefabs/SpineAnim/SpineSymbol") go to the
// SpriteSpineManager, every other to the SpineManager.
class SpinePoolObject : public Component {
public:
    SpinePoolObject() = default;
    SpinePoolObject(const SpinePoolObject& other) = default;

    std::string path;         // template path: which pool it returns to
    std::string skin;         // the pool's second key
    std::string animPlaying;  // the animation named when it was handed out
    bool inPool = false;      // waiting in a pool

    // What GetSpine does to an object it hands out.
    void Init(std::string_view path_, std::string_view skin_, std::string_view animation);

    // Back to the right pool: board-piece skeletons take their skin's name;
    // both kinds sit at the pool object's origin, unturned, and play nothing.
    void Recircle();

    // Plays the animation on track 0, replacing what runs there.
    void SetAnimation(std::string_view animName, bool loop);
    // animPlaying, looping.
    void SetAnimation();

    // The skeleton it drives; looked up when it starts or on first use. Null
    // (and logged once asked for) when the object has none.
    SkeletonAnimation* skeletonComponent();

protected:
    void Start() override;
    void OnCopied(const CopyMap& map) override;

private:
    bool IsBoardPiece() const;
    // The skeleton, without a word when there is none.
    SkeletonAnimation* FindSkeleton();
    void ParkUnder(Component& pool);

    Ref<SkeletonAnimation> skeleton_;
};

}  // namespace crumble
