/*
 * Shows and hides a panel in two independent parts: a tween fades the backdrop image on the root,
 * while the Content child is either popped by its own animator or slid along y by a tween. Awake
 * finds Content and its animator, so a call made before it moves no content.
 */
#include "ui/framework/ExPanel.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace crumble {

void ExPanel::Awake() {
    m_Animator = GetComponent<Animator>();
    if (Transform* content = transform().Find("Content")) {
        m_contentTrans = content;
        m_AnimatorContent = content->gameObject().GetComponent<Animator>();
    }
}

void ExPanel::Show() {
    FadeBackdropIn();
    PlayContent("PanelContentPopShow");
}

void ExPanel::Show(Vector3 endPos) {
    FadeBackdropIn();
    if (!m_contentTrans) return;
    Tween::LocalMoveY(*m_contentTrans, endPos.y, 0.6).SetEase(Ease::OutQuint);
}

void ExPanel::Hide() {
    FadeBackdropOut();
    PlayContent("PanelContentPopOut");
}

void ExPanel::Hide(Vector3 endPos, std::function<void()> onComplete) {
    FadeBackdropOut();
    if (!m_contentTrans) {
        // With no content there is no tween to report the end, so the callback runs at once,
        // within this call.
        if (onComplete) onComplete();
        return;
    }
    GameObject& content = m_contentTrans->gameObject();
    CanvasGroup* group = content.GetComponent<CanvasGroup>();
    // The fade works on a CanvasGroup, so a missing one is added here and found again by the next
    // call.
    if (group == nullptr) group = content.AddComponent<CanvasGroup>();
    // Back to full alpha once faded, so the panel shows whole when it opens again.
    Tween::Fade(*group, 0, 0.49).OnComplete([group = Ref<CanvasGroup>(group)] {
        if (group) group->SetAlpha(1);
    });
    // The callback hangs on the slide, whose 0.5 s outlast the 0.49 s fade.
    auto move = Tween::LocalMoveY(*m_contentTrans, endPos.y, 0.5).SetEase(Ease::OutQuad);
    if (onComplete) move.OnComplete(std::move(onComplete));
}

void ExPanel::FadeBackdropIn() {
    if (!FadePanel) return;
    Image* backdrop = GetComponent<Image>();
    if (backdrop == nullptr) return;
    // Starting from clear black makes each show rise from 0 to 0.75, whatever alpha an earlier
    // fade left.
    backdrop->SetColor({0, 0, 0, 0});
    Tween::Fade(*backdrop, kBackdropAlpha, kFadeSeconds);
}

void ExPanel::FadeBackdropOut() {
    if (!FadePanel) return;
    if (Image* backdrop = GetComponent<Image>()) Tween::Fade(*backdrop, 0, kFadeSeconds);
}

void ExPanel::PlayContent(std::string_view state) {
    if (m_AnimatorContent) m_AnimatorContent->CrossFade(state, 0.05);
}

}  // namespace crumble
