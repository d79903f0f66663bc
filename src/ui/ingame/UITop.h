#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/MessageCenter.h"

namespace crumble {

class Board;
class Button;
class CanvasGroup;
class GameObject;
class Text;
class Transform;

// The play screen's top bar: the level number, the moves or seconds left, the
// pause button, and the coin counter that fades in for the bonus phase and
// counts the coins flying into it.
class UITop : public Behaviour {
public:
    static constexpr int kStartCoins = 20;
    static constexpr float kCoinFadeRate = 3;  // alpha a second

    Ref<Text> textLevel;
    Ref<Text> textMoves;
    Ref<Text> textTime;
    Ref<GameObject> goMove;
    Ref<GameObject> goTime;
    Ref<Button> btnQuit;
    Ref<Board> board;
    Ref<Transform> coinUITransform;
    Ref<Text> textCoin;
    Ref<CanvasGroup> coinCanvasGroup;
    bool showCoin = false;
    int cointCount = kStartCoins;

    // The counter of the level's mode, from the board.
    void RefreshView();
    void UpdateTime(int time);
    // The moves label after the board's moves went up by `n`.
    void IncreaseMoves(int n);
    // The pause button: opens the pause panel, except in the bonus phase.
    void OnQuit();
    void ShowCoin();
    // Where the bonus phase's coins fly to.
    Vector3 GetCoinUIPosition() const;
    void CollectCoin();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    MessageCenter::ListenerId refresh_ = 0;
};

}  // namespace crumble
