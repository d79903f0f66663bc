#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Board;
class Button;
class EXButton;
class ExPanel;
class GameObject;
class Transform;

// The pause menu over the board: close, home to the map, retry, and the music
// and sound switches. Home and retry cost a life and are refused once the
// level is decided.
class UIPause : public Behaviour {
public:
    static constexpr double kSlideSeconds = 0.6;

    Ref<Board> board;
    Ref<GameObject> contentGo;
    Ref<Transform> startPosTrans;
    Ref<Transform> endPosTrans;
    Ref<Button> btnClose;
    Ref<Button> btnQuit;
    Ref<Button> btnReplay;
    Ref<EXButton> btnMusicOn;
    Ref<EXButton> btnSoundOn;
    bool isShow = false;

    void Show();
    void OnClose();
    void Hide();
    // Home and retry are allowed: the level is still being played.
    bool CanClick() const;
    void OnBtnHome();
    void OnBtnReplay();
    void OnBtnMusic();
    void OnBtnSound();

protected:
    void Awake() override;

private:
    // The board stops taking input, running turns and counting seconds: the
    // level is being left.
    void FreezeBoard();
    void LeaveLevel();
};

}  // namespace crumble
