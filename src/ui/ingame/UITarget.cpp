/*
 * Builds a row of icons from the loaded level's targets and keeps their counts in step with play.
 * Init fills targetItems and dictTargetCount in the order of the level's target list, and that
 * shared index ties a target to its icon and its countdown. Later calls find a target's index
 * through IconIndexOf and then change the icon's label, animator and tick. Init needs the template
 * and container that Awake looks up, and the level's targets must be loaded before it runs. Once
 * Hide sets its flag, Update lowers the alpha of the whole bar frame by frame.
 */
#include "ui/ingame/UITarget.h"

#include <algorithm>
#include <string>

#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ResMgr.h"
#include "services/ResourceManager.h"
#include "ui/framework/UIParts.h"

namespace crumble {
namespace {

// Points into the loader's own list, so each call sees the current amounts. Callers have to handle
// null, which means there is no LevelLoader.
const LevelLoader::GameTargetList* Targets() {
    const LevelLoader* level = LevelLoader::Instance();
    return level ? &level->gameTargetData : nullptr;
}

// The point of the canvas's world in the board's world: an overlay canvas
// lives in screen pixels, which the main camera maps back.
Vector3 CanvasPointToWorld(const GameObject& icon, Vector3 point) {
    const Canvas* canvas = icon.GetComponentInParent<Canvas>();
    // A canvas drawn by a camera already has world positions, so the point goes back unchanged, as
    // it does when there is no canvas or no main camera to convert with.
    if (!canvas || canvas->rootCanvas().drawingCamera()) return point;
    const Camera* camera = Camera::main();
    if (!camera) return point;
    Vector3 world = camera->ScreenToWorldPoint({point.x, point.y, 0});
    // The converted point carries the camera's depth; setting z to 0 puts it on the plane the
    // board's pieces can fly in.
    world.z = 0;
    return world;
}

}  // namespace

// Template and container are looked up just when they are not already set, so values assigned
// beforehand win. The CanvasGroup is added if absent because Update fades the bar through it.
void UITarget::Awake() {
    if (!targetItemUIPrefab) targetItemUIPrefab = ResMgr::Load<ObjectTemplate>(kItemTemplate);
    if (!itemContainer) {
        if (Transform* container = transform().Find(kContainerName))
            itemContainer = &container->gameObject();
    }
    canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<CanvasGroup>();
}

void UITarget::Init() {
    const auto* targets = Targets();
    if (!targets || targets->empty()) return;
    if (!targetItemUIPrefab || !itemContainer) {
        Log::Error("UITarget: no icon template or no '", kContainerName, "' to build the bar in");
        return;
    }
    // Distance between the left-to-right positions of neighbouring icons: 45 + 19 = 64 with the
    // default sizes.
    const float step = itemSize + itemSpace;
    for (std::size_t i = 0; i < targets->size(); ++i) {
        const GameTarget& target = *(*targets)[i];
        GameObject* icon = targetItemUIPrefab->Instantiate(&itemContainer->transform());
        if (auto* picture = FindPart<Image>(icon->transform(), kIconName)) {
            picture->SetSprite(ResourceManager::LoadSprite(target.spritePath));
            if (target.type == GameTargetType::Bear) {
                if (auto* rect = picture->gameObject().GetComponent<RectTransform>())
                    rect->SetSizeDelta(kBearIconSize);
            }
        }
        if (Text* count = icon->GetComponentInChildren<Text>(true))
            count->SetText(std::to_string(target.amount));
        icon->transform().SetLocalPosition({static_cast<float>(i) * step, 0, 0});
        targetItems.emplace_back(icon);
        // Pushed together with the icon, so both vectors share one index. The countdown starts at
        // the target's amount and from then on is lowered by arrivals, not by the model.
        dictTargetCount.push_back(target.amount);
    }
    Transform& container = itemContainer->transform();
    // Icons start at x = 0 and run right, so the container moves left by half the span between the
    // first and last. With 3 targets and a step of 64 the icons sit at 0, 64 and 128, and the
    // shift of 64 centres them on the container's former position. The shift is relative, so a
    // second Init would move the container again.
    const float shift = static_cast<float>(targets->size() - 1) * step / 2;
    container.SetLocalPosition(container.localPosition() - Vector3{shift, 0, 0});
}

void UITarget::UpdateTargetAmount() {
    const auto* targets = Targets();
    if (!targets) return;
    // The level's list may have changed length since Init built the icons, so the loop stops at
    // the shorter of the two.
    const std::size_t n = std::min(targets->size(), targetItems.size());
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* icon = targetItems[i].get();
        if (!icon) continue;
        const int amount = (*targets)[i]->amount;
        Text* count = icon->GetComponentInChildren<Text>(true);
        if (amount > 0) {
            // The number last drawn is read back from the label and serves as the previous count.
            // A label of 5 with an amount of 4 bounces; a label already at 4 does not, so
            // redrawing an unchanged amount causes no animation.
            const bool lower = count && amount < std::atoi(count->text().c_str());
            if (lower) {
                if (auto* animator = icon->GetComponent<Animator>())
                    animator->SetTrigger(kCollectTrigger);
            }
            if (count) count->SetText(std::to_string(amount));
        } else if (!TickShown(*icon)) {
            // Reached at amount 0 or below, and skipped when the tick is already active, so
            // repeated redraws don't complete the icon again.
            MarkComplete(*icon);
        }
    }
}

void UITarget::UpdateTargetAmount(const GameTarget& target) {
    const std::optional<int> index = IconIndexOf(target);
    if (!index) return;
    GameObject* icon = Icon(*index);
    if (!icon) return;
    // The index is valid here because IconIndexOf has checked it against targetItems, which Init
    // fills in step with this vector. The reference lets the decrement below change the stored
    // countdown.
    int& left = dictTargetCount[static_cast<std::size_t>(*index)];
    --left;
    if (Text* count = icon->GetComponentInChildren<Text>(true))
        count->SetText(std::to_string(left));
    if (auto* animator = icon->GetComponent<Animator>()) animator->SetTrigger(kCollectTrigger);
    if (left <= 0) MarkComplete(*icon);
}

std::optional<Vector3> UITarget::GetTargetItemPosition(const GameTarget& wantTarget) {
    const std::optional<int> index = IconIndexOf(wantTarget);
    if (!index) return std::nullopt;
    GameObject* icon = Icon(*index);
    if (!icon) return std::nullopt;
    auto* rect = icon->GetComponent<RectTransform>();
    if (!rect) return CanvasPointToWorld(*icon, icon->transform().position());
    // Averaging the four corners gives the visible middle wherever the pivot lies; the transform's
    // own position is the pivot and serves just as the fallback without a RectTransform.
    const auto corners = rect->GetWorldCorners();
    Vector3 centre;
    for (const Vector3& corner : corners) centre += corner;
    return CanvasPointToWorld(*icon, centre / 4);
}

void UITarget::Hide() {
    hide = true;
}

std::optional<int> UITarget::CountOf(int index) const {
    if (index < 0 || index >= static_cast<int>(dictTargetCount.size())) return std::nullopt;
    return dictTargetCount[static_cast<std::size_t>(index)];
}

std::optional<int> UITarget::IconIndexOf(const GameTarget& target) const {
    const auto* targets = Targets();
    if (!targets) return std::nullopt;
    const auto found = std::find_if(targets->begin(), targets->end(), [&target](const auto& entry) {
        // Compares addresses, not contents: two targets with equal fields stay distinct, and a
        // copy of a target is not found. Callers must pass the object held in the level's list.
        return entry.get() == &target;
    });
    if (found == targets->end()) return std::nullopt;
    const auto index = static_cast<int>(found - targets->begin());
    if (index >= static_cast<int>(targetItems.size()) ||
        !targetItems[static_cast<std::size_t>(index)])
        return std::nullopt;
    return index;
}

void UITarget::Update() {
    if (!hide || !canvasGroup || canvasGroup->alpha() <= 0) return;
    // Scaled by the frame time, so a full fade from 1 takes about a third of a second at any frame
    // rate. The clamp below stops at 0, after which Update returns early.
    const auto fade = kFadeSpeed * static_cast<float>(Time::deltaTime());
    canvasGroup->SetAlpha(std::max(0.0f, canvasGroup->alpha() - fade));
}

void UITarget::OnDestroy() {
    for (const Ref<GameObject>& icon : targetItems)
        if (icon) GameObject::Destroy(icon.get());
    targetItems.clear();
}

GameObject* UITarget::Icon(int index) const {
    if (index < 0 || index >= static_cast<int>(targetItems.size())) return nullptr;
    return targetItems[static_cast<std::size_t>(index)].get();
}

void UITarget::MarkComplete(GameObject& icon) {
    // The count is switched off as the tick appears, so the two don't overlap. Each part is
    // optional, and a missing one is skipped.
    if (auto* animator = icon.GetComponent<Animator>()) animator->SetBool(kCompleteFlag, true);
    if (Transform* tick = icon.transform().Find(kTickName)) tick->gameObject().SetActive(true);
    if (Text* count = icon.GetComponentInChildren<Text>(true)) count->SetEnabled(false);
}

bool UITarget::TickShown(const GameObject& icon) {
    const Transform* tick = icon.transform().Find(kTickName);
    // Reads the tick's own active flag, so the answer does not depend on whether a parent is
    // hidden. An icon without a tick counts as not shown.
    return tick && tick->gameObject().activeSelf();
}

}  // namespace crumble
