#pragma once

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class Button;

// Asks whether to leave the game: its quit button ends the run, its close
// button (or Escape again) stays.
class UIQuitGame : public BaseUIPanel {
public:
    Ref<Button> btnQuit;

    void Show() override;
    UIType GetUIType() const override { return UIType::QuitGame; }

protected:
    void Awake() override;
};

}  // namespace crumble
