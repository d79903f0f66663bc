#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/framework/BaseUIPanel.h"

namespace crumble {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class UIBuyGameBeforeItem;

// Before a level: its number, its targets, the three pre-level boosters
// (0 line breaker, 1 bomb, 2 colour piece) and the buttons that start it.
// The boosters picked go into the run's choice list, which the board spends.
class UILevelInfo : public BaseUIPanel {
public:
    static constexpr int kAllSlotsLevel = 35;  // from here on every booster is offered
    static constexpr double kDeactivateDelay = 0.5;
    static constexpr int kVideoTag = 6;
    static constexpr std::array<std::string_view, 3> kSlotNames = {"ItemColRow", "ItemBomb",
                                                                   "ItemSame"};

    Ref<GameObject> targetItemTemplate;
    Ref<RectTransform> content;
    Ref<Text> textLevelNum;
    Ref<Transform> targetItemContainer;
    Ref<Transform> magicSelectContainer;
    Ref<Button> btnPlay;
    Ref<Button> btnWatchVideo;
    Ref<Transform> transNoAdPosition;
    Ref<Text> textColRowBreakerCount;
    Ref<Text> textBombBreakerCount;
    Ref<Text> textRainbowCount;
    Ref<Image> imagePlusColRow;
    Ref<Image> imagePlusBomb;
    Ref<Image> imagePlusRainbow;
    std::vector<Ref<GameObject>> targetItemGOList;

    void Show() override;
    void RefreshView() override;
    void OnItemClick(GameObject* go);
    void OnClose() override;
    void ClosePanel() { OnClose(); }
    // The open booster purchase pop-up, or a newly opened one.
    UIBuyGameBeforeItem* BuyGameBeforeItem() const;
    UIType GetUIType() const override { return UIType::LevelInfo; }

    // The booster a slot stands for, -1 for any other object.
    static int BoosterOfSlot(std::string_view name);
    // The free booster of the video button for a draw of 0..99.
    static int VideoBooster(int draw);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindParts();
    void PlaceVideoButton();
    void OnPlay();
    void OnWatchVideo();
    // False (and the life shop opens) when the player has no life to play with.
    bool HasLifeToPlay() const;
    void StartLevel();
    void ShowTargets();
    void UnlockSlots();
    void DeactiveSelf();
};

}  // namespace crumble
