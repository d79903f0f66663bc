#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Board;
class Button;

// The developer's panel on the play screen: one button that wins the level at
// once with three stars. It is there only when the run has the developer
// switch on; otherwise it hides itself on its first frame.
class UICheat : public Behaviour {
public:
    bool useCheat = true;  // until the first frame, then the run's switch
    Ref<Button> btnPassGame;
    Ref<Board> board;

    void OnPassGame();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace crumble
