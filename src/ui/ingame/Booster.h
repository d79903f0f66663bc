#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/BoosterType.h"
#include "services/MessageCenter.h"

namespace crumble {

class Board;
class UIBoosterItem;
class UIBuyProps;

// The booster bar: one button per magic tool. A tap arms the button's tool
// (the board applies it to the next piece tapped), a second tap disarms it,
// and a tool of which none is left opens the purchase pop-up instead. At most
// one tool is armed: `boosterType` is None exactly when `currentOpenBooster`
// is null.
class Booster : public Behaviour {
public:
    static constexpr std::string_view kObjectName = "Booster";

    std::vector<Ref<UIBoosterItem>> boosterItems;  // its buttons, found below it when unset
    Ref<UIBuyProps> buyPropsUI;  // the play screen's purchase pop-up, found when unset
    BoosterType boosterType = BoosterType::None;
    Ref<UIBoosterItem> currentOpenBooster;
    bool inHelp = false;  // a tool lesson waits for its button

    void RefreshView();
    // The one way a button arms its tool.
    void OnBoosterClick(UIBoosterItem& uIBoosterItem);
    // Hides every selection effect; what is armed stays as it is.
    void DeselectAllBooster();
    // Nothing armed, on the bar and on the board.
    void Disarm();
    // The purchase pop-up for a tool of which none is left.
    void ShowBuyProps(BoosterType type);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Arm(UIBoosterItem* item, BoosterType type);

    Ref<Board> board_;
    MessageCenter::ListenerId refresh_ = 0;
};

}  // namespace crumble
