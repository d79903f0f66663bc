#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class SkeletonAnimation;
class TemplateFields;
class TrackEntry;

// The reward box the board flies onto the play screen. It opens once, when
// tapped through the bottom bar's button, and goes when its opening animation
// ends. Whoever holds it keeps a Ref, so a tap after the box has gone reaches
// nothing.
class GiftBox : public Component {
public:
    static constexpr std::string_view kDefaultAnimation = "animation3_3";

    GiftBox() = default;
    GiftBox(const GiftBox& other) = default;

    // "animName".
    static void ReadFields(GiftBox& self, TemplateFields& fields);
    // The tap on a box that may already have gone: then nothing happens.
    static void Tap(const Ref<GiftBox>& box);

    Ref<SkeletonAnimation> sa;
    bool canClick = false;
    std::string animName{kDefaultAnimation};

    void OnClick();
    void OnComplete(TrackEntry& entry);

protected:
    void Start() override;
};

}  // namespace crumble
