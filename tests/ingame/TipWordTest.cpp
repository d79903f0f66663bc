/*
 * Opens a still level, shows words on its banner, steps the scene by frames and reads the outcome
 * from the image's scale, its sprite and the active score effects. One parameterised test walks
 * each word through its whole timeline, another interrupts a word with a second one. The cascade
 * table is checked as a plain function, with no scene. The level has to be opened before the
 * banner is touched, since the board pointer is null until then.
 */
#include <string>
#include <vector>

#include "ingame/ScreenFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "ui/ingame/UITipWord.h"

namespace crumble::test {
namespace {

class TipWord : public ScreenFixture {
protected:
    UITipWord& banner() { return *board().tipWordUI; }
    float Scale() { return banner().imageWord->transform().localScale().x; }
    static int Effects() {
        int count = 0;
        // An effect counts only while it and its parents are active; the name is matched as a
        // substring, so extra text around it does no harm.
        for (const Transform* t : GameObject::FindObjectsOfType<Transform>())
            if (t->gameObject().activeInHierarchy() &&
                t->gameObject().name().find("effect_score_middle") != std::string::npos)
                ++count;
        return count;
    }
};

struct WordCase {
    std::string_view path;
    bool praise;
};

class WordTiming : public TipWord, public ::testing::WithParamInterface<WordCase> {};

// A word waits its delay, bounces in for 0.7 s, stays 0.7 s and shrinks away
// in 0.7 s; only the three praise words bring the score effect, once, as the
// growth starts.
TEST_P(WordTiming, BouncesInStaysAndShrinks) {
    const WordCase& c = GetParam();
    OpenStill();
    EXPECT_EQ(Scale(), 0);
    banner().Show(c.path, 0.5f);
    const auto* picture = banner().imageWord->sprite().get();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(std::string(c.path).find(picture->name()), std::string::npos);
    // At 60 frames a second this is 0.47 s, just short of the 0.5 s delay; the next four frames
    // cross it.
    Frames(28);
    EXPECT_EQ(Scale(), 0);
    EXPECT_EQ(Effects(), 0);
    Frames(4);
    EXPECT_EQ(Effects(), c.praise ? 1 : 0);
    Frames(42);  // 0.5 + 0.7 s and a frame
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    // Frame 114 is 1.9 s, the very end of the stay, so the word is still full size.
    Frames(40);
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    Frames(44);  // 0.5 + 2.1 s and more
    EXPECT_NEAR(Scale(), 0, 1e-3f);
    // An upper bound, because the effect may have ended by now; a second one would still fail.
    EXPECT_LE(Effects(), c.praise ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Words, WordTiming,
                         ::testing::Values(WordCase{UITipWord::kAmaze, true},
                                           WordCase{UITipWord::kExcited, true},
                                           WordCase{UITipWord::kIncredible, true},
                                           WordCase{UITipWord::kShuffing, false},
                                           WordCase{UITipWord::kComplete, false},
                                           WordCase{UITipWord::kNoMoreMove, false},
                                           WordCase{UITipWord::kNoMoreTime, false}));

// The cascade's praise: none below two cycles, then amaze, excited, incredible.
TEST(PraiseWord, FollowsTheCascade) {
    // Rows 4 and 9 share a word: the last one holds for longer cascades.
    const std::pair<int, std::string_view> table[] = {{0, ""},
                                                      {1, ""},
                                                      {2, UITipWord::kAmaze},
                                                      {3, UITipWord::kExcited},
                                                      {4, UITipWord::kIncredible},
                                                      {9, UITipWord::kIncredible}};
    for (const auto& [combo, word] : table) EXPECT_EQ(UITipWord::PraiseWord(combo), word) << combo;
}

// A new word replaces the picture at once.
TEST_F(TipWord, ANewWordReplacesThePicture) {
    OpenStill();
    banner().Show(UITipWord::kAmaze, 0);
    Frames(20);
    // Twenty frames in, the first word is still growing. No frame runs before the check, so the
    // sprite must change inside Show itself.
    banner().Show(UITipWord::kShuffing, 0);
    EXPECT_EQ(banner().imageWord->sprite()->name(), "word_shuffing");
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

}  // namespace
}  // namespace crumble::test
