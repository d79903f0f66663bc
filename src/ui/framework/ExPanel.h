#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Animator;
class Transform;

// How a panel comes and goes: its root image is the dimmed backdrop, which
// fades when `FadePanel` is set, and its child "Content" pops or slides.
class ExPanel : public Behaviour {
public:
    static constexpr float kBackdropAlpha = 0.75f;
    static constexpr double kFadeSeconds = 0.35;

    bool FadePanel = false;
    Ref<Animator> m_Animator;
    Ref<Animator> m_AnimatorContent;
    Ref<Transform> m_contentTrans;

    void Show();
    void Show(Vector3 endPos);
    void Hide();
    // The content fades out while it slides to `endPos`; then `onComplete`.
    void Hide(Vector3 endPos, std::function<void()> onComplete);

protected:
    void Awake() override;

private:
    void FadeBackdropIn();
    void FadeBackdropOut();
    void PlayContent(std::string_view state);
};

}  // namespace crumble
