#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Ease.h"

namespace crumble {

class Text;
class Transform;

// The coin counter of the level-won panel: it grows in while it flies to
// `target`, and counts up in about fifteen steps a tenth of a second apart.
class FloatCoin : public Behaviour {
public:
    static constexpr int kStartNumber = 30;
    static constexpr int kSteps = 15;
    static constexpr double kStepSeconds = 0.1;

    Ref<Transform> target;
    float duration = 1;
    Ease ease = Ease::OutQuad;
    Ref<Text> textNumber;
    int m_Number = 0;
    bool inNumberUpCoroutine = false;

    void SetNumber(int num);
    int GetCurrentNumber() const { return m_Number; }
    void MoveTo();
    // Ignored while a count is running; the first step is taken within the call.
    void NumberTo(int numTo);
    void NumberX2() { NumberTo(2 * m_Number); }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine NumberUp(int numTo);
    void ShowNumber();
};

}  // namespace crumble
