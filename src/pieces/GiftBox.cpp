/*
 * Plays a reward box's single opening: a tap clears canClick, has the board give its reward and
 * starts the animation whose end destroys the box. canClick starts out false, so taps do nothing
 * until it is set.
 */
#include "pieces/GiftBox.h"

#include "board/Board.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/GameObject.h"

namespace crumble {

void GiftBox::ReadFields(GiftBox& self, TemplateFields& fields) {
    fields.Read("animName", self.animName);
}

void GiftBox::Tap(const Ref<GiftBox>& box) {
    if (GiftBox* present = box.get()) present->OnClick();
}

void GiftBox::Start() {
    sa = GetComponent<SkeletonAnimation>();
}

void GiftBox::OnClick() {
    if (!canClick) return;
    canClick = false;  // a box opens once
    // The board's reward: the gift, or the coin tip with few moves left.
    if (Board* board = GameObject::FindObjectOfType<Board>()) board->GiftboxOpen();
    SkeletonAnimation* skeleton = sa.get();
    // Without a skeleton no animation can report its end, so the box goes at once.
    if (!skeleton) {
        GameObject::Destroy(&gameObject());
        return;
    }
    const auto entry = skeleton->state().SetAnimation(0, animName, false);
    if (entry) entry->Complete = [this](TrackEntry& done) { OnComplete(done); };
}

void GiftBox::OnComplete(TrackEntry& /*entry*/) {
    GameObject::Destroy(&gameObject());
}

}  // namespace crumble
