#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Animator;
class Board;
class Button;
class GameObject;

// The fail panel: opens when the continue offer is declined, costs a life,
// and lets the player replay the level or go back to the level map.
class UIFailed : public Behaviour {
public:
    static constexpr std::string_view kLevelMapScene = "LevelSelect";

    Ref<Animator> m_Animator;
    Ref<GameObject> contentGo;
    Ref<Button> btnQuit;
    Ref<Button> btnReplay;

    // Spends the life (once however often it is asked), the fail music, and
    // the panel itself.
    void Show();
    void OnBtnReplay();
    void OnBtnQuit();

    bool Shown() const { return shown_; }
    bool Left() const { return left_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void FindParts();
    // Leaving, once: no input, no turn step and no clock on the board behind.
    bool Leave();

    bool shown_ = false;
    bool left_ = false;
};

}  // namespace crumble
