#pragma once

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class Button;

// Asks whether to leave the game: its quit button ends the run; its stay and
// close buttons (or Escape again) close it.
class UIQuitGame : public BaseUIPanel {
public:
    Ref<Button> btnQuit;
    Ref<Button> btnStay;

    void Show() override;
    UIType GetUIType() const override { return UIType::QuitGame; }

protected:
    void Awake() override;
};

}  // namespace crumble
