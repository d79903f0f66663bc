/*
 * Shows a word as a picture that grows, holds and shrinks in one tween sequence. Show takes a
 * template path, pulls the sprite out of that template's JSON, puts it on the image found by Awake
 * and starts the sequence. The three praise words also spawn a particle effect as they begin to
 * grow. PraiseWord is separate from that path: it maps a combo to a word path that can be handed
 * to Show.
 */
#include "ui/ingame/UITipWord.h"

#include <algorithm>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "services/ParticleManager.h"
#include "services/ResMgr.h"
#include "ui/framework/UIParts.h"

namespace crumble {
namespace {

bool IsPraise(std::string_view wordPath) {
    constexpr std::array praise = {UITipWord::kAmaze, UITipWord::kExcited, UITipWord::kIncredible};
    // An exact match on the whole path, so a praise word spelled any other way gets no effect.
    return std::find(praise.begin(), praise.end(), wordPath) != praise.end();
}

// The sprite the word's template draws, or null (logged) when there is none.
std::shared_ptr<Sprite> WordSprite(std::string_view wordPath) {
    const auto found = ResMgr::Load<ObjectTemplate>(wordPath);
    if (!found) {
        Log::Error("UITipWord: no word template '", wordPath, "'");
        return nullptr;
    }
    // A template without components yields an empty array, so the loop is skipped and the error
    // below is logged. The const reference keeps the returned temporary alive for the loop.
    const nlohmann::json& components = found->json().value("components", nlohmann::json::array());
    for (const nlohmann::json& component : components) {
        if (component.value("type", "") != "SpriteRenderer") continue;
        // A renderer whose sprite does not load is passed over, and the search goes on to the next
        // component.
        if (auto sprite = Resources::Load<Sprite>(component.value("sprite", ""))) return sprite;
    }
    Log::Error("UITipWord: the word template '", wordPath, "' draws no sprite");
    return nullptr;
}

}  // namespace

std::string_view UITipWord::PraiseWord(int combo) {
    if (combo >= 4) return kIncredible;
    if (combo == 3) return kExcited;
    if (combo == 2) return kAmaze;
    return {};
}

void UITipWord::Awake() {
    imageWord = FindPart<Image>(transform(), "Image");
    // Scale zero keeps the image invisible until the first Show.
    if (imageWord) imageWord->transform().SetLocalScale(Vector3::zero());
}

void UITipWord::Show(std::string_view wordPath, float delay) {
    if (!imageWord) return;
    if (std::shared_ptr<Sprite> sprite = WordSprite(wordPath)) {
        imageWord->SetSprite(std::move(sprite));
        imageWord->SetNativeSize();
    }
    Transform& word = imageWord->transform();
    // Every showing grows from nothing, even if an earlier one left the word partly scaled.
    word.SetLocalScale(Vector3::zero());
    // The callback runs after the delay, when this banner may be gone. It therefore captures a
    // Ref, which it can test, and not the member through this.
    const Ref<Image> image = imageWord;
    const bool praise = IsPraise(wordPath);
    // With a delay of 0.5 the word starts growing at 0.5 s, is full size at 1.2, holds until 1.9
    // and has shrunk away at 2.6.
    Sequence::Create(word)
        .AppendInterval(delay)
        .Append(
            Tween::Scale(word, 1, kStepSeconds).SetEase(Ease::OutBounce).OnStart([image, praise] {
                if (!praise || !image) return;
                if (ParticleManager* effects = ParticleManager::Instance())
                    effects->SpawnParticle(kPraiseEffect, image->transform().position(), nullptr,
                                           ParticleManager::kDestroyAfterTimed);
            }))
        .AppendInterval(kStepSeconds)
        .Append(Tween::Scale(word, 0, kStepSeconds).SetEase(Ease::InBack));
}

}  // namespace crumble
