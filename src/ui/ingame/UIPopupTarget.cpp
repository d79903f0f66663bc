/*
 * Presents the level's targets as a short popup that needs no input. Show activates the panel,
 * Init builds one entry per target from the template, and ShowSequence then drops the content in,
 * holds it, slides it out and deactivates the panel.
 */
#include "ui/ingame/UIPopupTarget.h"

#include <string>

#include "level/GameTarget.h"
#include "level/LevelLoader.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ResourceManager.h"

namespace crumble {

void UIPopupTarget::Show() {
    gameObject().SetActive(true);
    Init();
    StartRoutine(ShowSequence());
}

void UIPopupTarget::Init() {
    const LevelLoader* level = LevelLoader::Instance();
    // With no level, no targets, or no template or container, no entries are made, but the
    // sequence still plays.
    if (!level || level->gameTargetData.empty()) return;
    if (!targetItemUIPrefab || !targetContainer) return;
    for (const auto& target : level->gameTargetData) {
        GameObject* entry = targetItemUIPrefab->Instantiate(&targetContainer->transform());
        entry->SetActive(true);
        if (auto* picture = entry->GetComponentInChildren<Image>(true))
            picture->SetSprite(ResourceManager::LoadSprite(target->spritePath));
        if (auto* count = entry->GetComponentInChildren<Text>(true))
            count->SetText(std::to_string(target->amount));
        // Bear targets get a size of their own; other entries keep the template's.
        if (target->type == GameTargetType::Bear) {
            if (auto* rect = entry->GetComponent<RectTransform>())
                rect->SetSizeDelta(kBearEntrySize);
        }
        targetItems.emplace_back(entry);
    }
}

Routine UIPopupTarget::ShowSequence() {
    co_await Wait(kDropDelay);
    if (content && endPosTrans)
        Tween::MoveY(content->transform(), endPosTrans->position().y, kDropTime)
            .SetEase(Ease::OutQuint);
    // Tweens run by themselves, so this wait matches the drop's length and the stay is counted
    // only from the moment the content has landed.
    co_await Wait(kDropTime);
    co_await Wait(kStayTime);
    if (content && outPosTrans)
        Tween::MoveX(content->transform(), outPosTrans->position().x, kSlideTime)
            .SetEase(Ease::OutSine);
    // Waiting out the slide keeps the panel active until the content has left.
    co_await Wait(kSlideTime);
    co_await Wait(kEndWait);
    gameObject().SetActive(false);
}

}  // namespace crumble
