#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/MessageCenter.h"
#include "ui/framework/VideoCompletion.h"

namespace crumble {

class Button;
class GameObject;
class InputField;
class ObjectTemplate;
class ScrollRect;
class Text;

// The map's road panel: a button per level, four to a row along a winding
// road with level 1 at the top, scrolled to the player's progress; the return
// button, a free-coin button paid by a video, the coin and life purchase
// buttons and (for developers) a level jump.
class UISelectLevel : public Behaviour {
public:
    static constexpr int kLevelsPerRow = 4;
    static constexpr int kFreeCoinTag = 7;
    static constexpr float kRowHeight = 170;
    static constexpr float kRoadTop = 230;     // room above the first row, under the bars
    static constexpr float kRoadBottom = 260;  // room below the last row, over the bars
    static constexpr float kColumnSpacing = 150;

    std::shared_ptr<const ObjectTemplate> gameLevelItemPrefab;
    Ref<GameObject> gameLevelItemContainer;
    Ref<ScrollRect> scrollRectLevelGroup;
    Ref<Text> txtCointCount;
    Ref<Button> btnReturn;
    Ref<Button> btnFreeCoin;
    Ref<Button> btnBuyCoin;
    Ref<Button> btnBuyLife;
    Ref<InputField> inputField;
    Ref<Button> btnGo;

    // The road's scroll position for the player's progress (1 = top).
    static float ScrollPositionFor(int levels, int progress);
    // Where a level's button sits in the road's content: rows of four from the
    // top, each row running the other way from the one before.
    static Vector2 ButtonPosition(int level);
    static float RoadHeight(int levels);
    void RefreshView();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindParts();
    void WireButtons();
    void BuildRoad();
    void ScrollToProgress();
    void FreeCoin();
    void ReturnToStart();
    void JumpToLevel();
    void OnVideoCompleted();

    MessageCenter::ListenerId refresh_ = 0;
    VideoCompletion videoCompletion_;
};

}  // namespace crumble
