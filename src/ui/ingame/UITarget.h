#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class CanvasGroup;
class GameObject;
class ObjectTemplate;
class Text;
struct GameTarget;

// The target bar: one icon with its remaining count per level target, in the
// level's target order. Collected pieces fly to an icon's centre; the icon
// bounces as each one arrives and shows a tick once its target is met. The
// bar fades away when the bonus phase starts.
//
// The bar keeps its own countdown per target, which the arrivals tick, beside
// the model's amount, which the collection lowers at once. Icons are found by
// the target's place in the level's target list, so a target the bar does not
// know (a reloaded model) simply has no icon.
class UITarget : public Behaviour {
public:
    static constexpr std::string_view kItemTemplate = "Prefabs/UI/TargetItem";
    static constexpr std::string_view kContainerName = "ItemContainer";
    static constexpr std::string_view kIconName = "Icon";
    static constexpr std::string_view kTickName = "Image";
    static constexpr std::string_view kCollectTrigger = "OnCollect";
    static constexpr std::string_view kCompleteFlag = "OnComplete";
    static constexpr Vector2 kBearIconSize{35, 55};
    static constexpr float kFadeSpeed = 3;  // alpha per second while hiding

    std::shared_ptr<ObjectTemplate> targetItemUIPrefab;
    Ref<GameObject> itemContainer;
    Ref<CanvasGroup> canvasGroup;
    std::vector<Ref<GameObject>> targetItems;  // one per target, in target order
    float itemSize = 45;
    float itemSpace = 19;
    bool hide = false;

    // Builds one icon per target of the level, centred in the container.
    void Init();
    // Redraws every icon from the model's amounts, which the caller has
    // already lowered: a lower count bounces the icon, a met target gets its tick.
    void UpdateTargetAmount();
    // One collected piece arrived for `target`: the bar's own countdown for
    // it drops by one and the icon bounces (and ticks at 0).
    void UpdateTargetAmount(const GameTarget& target);
    // The world centre of the target's icon, where its collected pieces fly;
    // none when the bar has no icon for it.
    std::optional<Vector3> GetTargetItemPosition(const GameTarget& wantTarget);
    // The bar fades out for the rest of the level.
    void Hide();

    // The bar's own countdown for the target at `index`, none without an icon.
    std::optional<int> CountOf(int index) const;
    // The place of `target` in the level's list, none when it is not there or has no icon.
    std::optional<int> IconIndexOf(const GameTarget& target) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameObject* Icon(int index) const;
    void MarkComplete(GameObject& icon);
    static bool TickShown(const GameObject& icon);

    std::vector<int> dictTargetCount;  // the bar's own countdown, by target index
};

}  // namespace crumble
