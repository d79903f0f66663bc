#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Image;

// The word banner in the middle of the screen: a picture word that bounces in,
// stays a moment and shrinks away (praise, the shuffle notice, the level's
// end words).
class UITipWord : public Behaviour {
public:
    static constexpr std::string_view kAmaze = "Textures/word/word_amaze";
    static constexpr std::string_view kExcited = "Textures/word/word_excited";
    static constexpr std::string_view kIncredible = "Textures/word/word_incredible";
    static constexpr std::string_view kShuffing = "Textures/word/word_shuffing";
    static constexpr std::string_view kComplete = "Textures/word/word_complete";
    static constexpr std::string_view kNoMoreMove = "Textures/word/word_no_more_move";
    static constexpr std::string_view kNoMoreTime = "Textures/word/word_no_more_time";
    static constexpr std::string_view kPraiseEffect = "Effects/Common/effect_score_middle";
    static constexpr double kStepSeconds = 0.7;

    Ref<Image> imageWord;

    void Show(std::string_view wordPath, float delay);
    // The praise word of a cascade of `combo` cycles, or empty below 2.
    static std::string_view PraiseWord(int combo);

protected:
    void Awake() override;
};

}  // namespace crumble
