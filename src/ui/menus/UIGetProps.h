#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class GameObject;
class Image;
class Sprite;
class Text;
class Transform;

// The chest reward panel: a tap anywhere opens the gift box, which pays one
// random booster (common ones seven times in ten) and its coins, then the
// panel closes itself.
class UIGetProps : public BaseUIPanel {
public:
    enum class PropType {
        None = 0,
        BlueChest = 1,
        RedChest = 2,
        Coin = 3,
        BeforeColRow = 4,
        BeforeBomb = 5,
        BeforeSame = 6,
        Hammer = 7,
        Bomb = 8,
        Same = 9,
        Prop = 10,
    };
    struct PropStruct {
        PropType propType = PropType::None;
        std::shared_ptr<Sprite> propImage;
    };
    // The gift box's pictures for one chest: closed and opened.
    struct GiftboxSkin {
        std::shared_ptr<Sprite> closed;
        std::shared_ptr<Sprite> opened;
    };
    static constexpr int kCommonChance = 70;  // of 100
    static constexpr double kOpenWait = 1.0;
    static constexpr double kFlightSeconds = 0.6;
    static constexpr double kCloseDelay = 2.0;

    std::vector<PropStruct> propStructs;
    GiftboxSkin skinBlue;
    GiftboxSkin skinRed;  // the star chest's skin, "gift01"
    PropType propType = PropType::None;
    int amount = 1;
    Ref<Image> imageProp;
    Ref<Text> textPropCount;
    Ref<Transform> TransProps;
    Ref<Transform> TransPropMoveTarget;
    Ref<GameObject> goGiftbox;
    bool isClicked = false;

    UIGetProps();

    // The entries [first, last) of the reward table that a draw r (0..99) chooses among.
    static std::pair<int, int> EntriesFor(int r);
    // Adds `amount` of a booster kind to the player's stock; other kinds add nothing.
    static void GrantBooster(PropType kind, int amount);

    void OnClose() override;
    void CloseSelf();
    void Show() override;
    UIType GetUIType() const override { return UIType::GetProps; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsChest() const {
        return propType == PropType::BlueChest || propType == PropType::RedChest;
    }
    const GiftboxSkin& Skin() const { return propType == PropType::RedChest ? skinRed : skinBlue; }
    void ShowGiftbox(bool opened) const;
    void DrawReward();
    Routine FlyReward();

    bool listening_ = false;
};

}  // namespace crumble
