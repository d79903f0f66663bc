#pragma once

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/BoosterType.h"

namespace crumble {

class Booster;
class Button;
class GameObject;
class Image;
class TemplateFields;
class Text;

// One button of the booster bar: its tool's picture and stock, a buy button
// when the stock is gone, and a lock below the level that unlocks the tool.
class UIBoosterItem : public Behaviour {
public:
    static constexpr int kHammerLevel = 7;
    static constexpr int kBombLevel = 8;
    static constexpr int kSameLevel = 16;

    // "boosterType" (1 hammer, 2 bomb, 3 colour tool), "effect" (object path).
    static void ReadFields(UIBoosterItem& self, TemplateFields& fields);
    // The level from which a tool's button is open.
    static int UnlockLevel(BoosterType type);

    BoosterType boosterType = BoosterType::None;
    Ref<GameObject> effect;
    Ref<Booster> boosterScript;
    Ref<Button> btnBoost;
    Ref<Button> btnBuy;
    Ref<GameObject> btn;
    Ref<Text> textAmount;
    Ref<Image> imageItem;
    Ref<Image> imageLock;
    bool boosterOpened = false;
    int amount = 0;

    void OnBoost();
    void OnBuy();
    void RefreshView();
    void Select();
    void Deselect();
    bool Locked() const;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace crumble
