/*
 * Plays small boards and one shipped level with a newbie lesson in the level model, then checks
 * how the lesson overlay lifts cells, slides in its picture, moves its hand and cleans up after
 * itself. A test first starts a level, usually passing a hook that edits the model, and then opens
 * the overlay separately, so the scene can be inspected or extended between the two steps.
 * Animations advance only by stepping frames, which lets a test compare the state right after
 * opening with the state at a chosen time. Spoiled lessons and tool lessons start from the same
 * swap lesson and change a few fields.
 */
#include <map>
#include <string>
#include <vector>

#include "ingame/PlayFixture.h"
#include "pieces/Tile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/GameDataManager.h"
#include "ui/ingame/UINewbieHelp.h"

namespace crumble::test {
namespace {

constexpr int kFramesPerSecond = App::kFramesPerSecond;

// A board whose swap lesson lifts the middle row's three cells and demands
// the swap of (1, 1) with (2, 1).
const std::vector<std::string> kBoard = {"1 2 3 4", "2 3 1 2", "3 1 4 1", "4 2 3 4"};

// The mask holds one entry per cell of the 4 by 4 board, row by row, so cell (i, j) is at 4 * i +
// j. Here 4 + j marks indices 4, 5 and 6, which are cells (1, 0) to (1, 2). A board of another
// width needs both the 16 and the 4 changed.
void SwapLesson(LevelLoader& level) {
    level.hasHelp = true;
    level.helpImage = "help_swap.png";
    // An empty tool name keeps this a swap lesson; the tool tests fill it in after calling this
    // function.
    level.helpMagic.clear();
    level.helpScreen.assign(16, 0);
    for (int j : {0, 1, 2}) level.helpScreen[static_cast<std::size_t>(4 + j)] = 1;
    level.helpPointsList = {{1, 1}, {2, 1}};
}

class NewbieHelpTest : public PlayFixture {
protected:
    UINewbieHelp& Lesson() { return *board().newbieHelpUI; }

    // Raises the board's lesson flag as well as showing the overlay. The spoiled-lesson tests rely
    // on this: their check that the flag is down again would prove nothing had it never been up.
    void Open() {
        board().inNewbieHelp = true;
        Lesson().Show();
    }

    // What a lift changes on a drawable, kept to compare before and after.
    struct Look {
        int layer;
        int sortingLayer;
        int order;
        // Lets two whole maps be compared with one EXPECT_EQ, which then also demands the same set
        // of renderers.
        bool operator==(const Look&) const = default;
    };
    static std::map<const SpriteRenderer*, Look> Looks(GameObject& cell) {
        std::map<const SpriteRenderer*, Look> looks;
        for (SpriteRenderer* sprite : cell.GetComponentsInChildren<SpriteRenderer>())
            looks[sprite] = {sprite->gameObject().layer(), sprite->sortingLayer(),
                             sprite->sortingOrder()};
        return looks;
    }
    // Looks at the direct parent only, so a sprite hung deeper below a tile does not count as a
    // floor tile.
    static bool OnTile(const SpriteRenderer& sprite) {
        const Transform* parent = sprite.transform().parent();
        return parent && parent->gameObject().GetComponent<Tile>();
    }
    static bool OfPiece(const SpriteRenderer& sprite) {
        return sprite.gameObject().GetComponentInParent<Item>() != nullptr;
    }
};

// The model has a lesson, yet starting the level does not open it; the tests do that through
// Open().
TEST_F(NewbieHelpTest, TheOverlayWaitsHiddenAndTheBoardKnowsIt) {
    Play(kBoard, 4, SwapLesson);
    ASSERT_TRUE(board().newbieHelpUI);
    EXPECT_FALSE(Lesson().gameObject().activeSelf());
    EXPECT_TRUE(Lesson().helpHand);
}

TEST_F(NewbieHelpTest, ASwapLessonDimsTheScreenAndSlidesItsPictureInAboveTheLiftedCells) {
    Play(kBoard, 4, SwapLesson);
    Open();
    EXPECT_TRUE(Lesson().gameObject().activeSelf());
    ASSERT_TRUE(Lesson().helpImage);
    // The three lifted cells share row 1, so the height of any of them is the highest one.
    const float highest = Cell(1, 0).WorldPosition().y;
    EXPECT_FLOAT_EQ(Lesson().helpImage->transform().position().y, highest + 7);
    EXPECT_EQ(Lesson().helpImage->layer(), Layers::UI2);
    EXPECT_FLOAT_EQ(Lesson().helpImage->transform().localScale().x, 2.5f);
    EXPECT_EQ(Lesson().hightlightGoList.size(), 3u);
    Frames(kFramesPerSecond);
    // The picture starts 7 units above the cells and rests 5 above them, so it has come down by 2
    // within the second.
    EXPECT_FLOAT_EQ(Lesson().helpImage->transform().position().y, highest + 5);
    const auto* picture = Lesson().helpImage->GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->color().a, 1);
    EXPECT_NEAR(Lesson().gameObject().GetComponent<Image>()->color().a, 0.8f, 1e-4);
}

TEST_F(NewbieHelpTest, LiftedCellsComeBackAsTheyWereExceptTheirPiecesRaisedOrder) {
    Play(kBoard, 4, SwapLesson);
    // Cell (1, 2) is in the lifted row; (0, 2), directly above it, is outside the mask and serves
    // as the control.
    GameObject& lifted = Cell(1, 2).gameObject();
    GameObject& left = Cell(0, 2).gameObject();
    const auto before = Looks(lifted);
    const auto untouched = Looks(left);
    // Without a sprite in the cell, the loops below would pass without checking anything.
    ASSERT_FALSE(before.empty());
    Open();
    for (const auto& [sprite, look] : before) {
        EXPECT_EQ(sprite->gameObject().layer(), Layers::UI);
        if (OnTile(*sprite)) {
            EXPECT_EQ(sprite->sortingOrder(), look.order) << "a floor tile is not raised";
            continue;
        }
        EXPECT_EQ(sprite->sortingLayer(), SortingLayers::UI);
        EXPECT_EQ(sprite->sortingOrder(), look.order + UINewbieHelp::kLiftedOrder);
    }
    EXPECT_EQ(Looks(left), untouched);
    Lesson().Close();
    for (const auto& [sprite, look] : before) {
        EXPECT_EQ(sprite->gameObject().layer(), Layers::Default);
        EXPECT_EQ(sprite->sortingLayer(), look.sortingLayer);
        // Only the piece's own sprites keep the added order after closing. Layers and sorting
        // layers go back for every sprite recorded, and a sprite on a tile was never raised, so
        // its expected difference is 0.
        const int raised = OfPiece(*sprite) && !OnTile(*sprite) ? UINewbieHelp::kLiftedOrder : 0;
        EXPECT_EQ(sprite->sortingOrder(), look.order + raised);
    }
}

TEST_F(NewbieHelpTest, TheHandShowsTheDemandedSwap) {
    Play(kBoard, 4, SwapLesson);
    Open();
    // The hand's start is read before any frame runs. The demanded points list (1, 1) first, but
    // the hand begins at (2, 1), so its y must grow while its x stays put.
    const Vector3 from = Lesson().helpHand->transform().position();
    Frames(kFramesPerSecond / 2);
    const Vector3 halfway = Lesson().helpHand->transform().position();
    EXPECT_GT(halfway.y, from.y) << "from the lower cell (2, 1) up to (1, 1)";
    EXPECT_NEAR(halfway.x, from.x, 1e-3);
}

TEST_F(NewbieHelpTest, ClosingFadesTheOverlayAwayAndStartsTheHintCheck) {
    Play(kBoard, 4, SwapLesson);
    Open();
    Frames(kFramesPerSecond);
    // Keeps its own reference to the picture, so the last check tests whether that object is gone
    // and not merely whether the overlay's field was cleared.
    const Ref<GameObject> picture = Lesson().helpImage;
    // The test lowers the flag itself because it closes the overlay directly; the shipped-lesson
    // test goes through the board's CloseNewbieHelp() instead.
    board().inNewbieHelp = false;
    Lesson().Close();
    Frames(kFramesPerSecond / 2);
    EXPECT_TRUE(Lesson().gameObject().activeSelf()) << "the dimmer fades for 0.55 s";
    // Together the two waits make 0.6 s, at 60 frames a second 30 + 6 frames, which straddles the
    // 0.55 s fade: still active at 0.5 s, hidden at 0.6 s.
    Frames(kFramesPerSecond / 10);
    EXPECT_FALSE(Lesson().gameObject().activeSelf());
    EXPECT_FALSE(picture);
    EXPECT_EQ(board().hintCall, 1);
}

// Runs on level 1's own data, so it checks that cells are lifted without fixing their number, and
// that no error is logged on the way.
TEST_F(NewbieHelpTest, TheShippedFirstLessonLiftsItsCellsAndClosesOnTheSwap) {
    PlayLevel(1);
    Open();
    EXPECT_FALSE(Lesson().hightlightGoList.empty());
    ASSERT_TRUE(Lesson().helpImage);
    board().CloseNewbieHelp();
    Frames(kFramesPerSecond);
    EXPECT_FALSE(Lesson().gameObject().activeSelf());
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

// --- lessons that cannot run ---------------------------------------------------------------

struct BadLesson {
    // Doubles as the test name's suffix, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    void (*spoil)(LevelLoader&);
    friend void PrintTo(const BadLesson& c, std::ostream* os) { *os << c.name; }
};

class BadLessonTest : public NewbieHelpTest, public ::testing::WithParamInterface<BadLesson> {};

TEST_P(BadLessonTest, ALessonThatCannotRunClosesCleanlyAndStillStartsTheHint) {
    Play(kBoard, 4, [](LevelLoader& level) {
        // The valid lesson is written first and then spoiled, so each case differs from a working
        // lesson only in what its function changes.
        SwapLesson(level);
        GetParam().spoil(level);
    });
    Open();
    Frames(kFramesPerSecond);
    EXPECT_FALSE(Lesson().gameObject().activeSelf());
    EXPECT_FALSE(board().inNewbieHelp) << "the board leaves its lesson mode";
    EXPECT_EQ(board().hintCall, 1);
    EXPECT_GE(log.ErrorCount(), 1);
}

// Each case breaks one requirement: two swap cells, swap cells on the board, at least one lifted
// cell, a known tool, and a tool target on the board. On this 4 by 4 board the valid indices are 0
// to 3, so (9, 9) and (7, 0) both fall outside.
INSTANTIATE_TEST_SUITE_P(
    Lessons, BadLessonTest,
    ::testing::Values(BadLesson{"OneSwapCell", [](LevelLoader& l) { l.helpPointsList.resize(1); }},
                      BadLesson{"ASwapCellOffTheBoard",
                                [](LevelLoader& l) {
                                    l.helpPointsList[1] = {9, 9};
                                }},
                      BadLesson{"NoLiftedCell", [](LevelLoader& l) { l.helpScreen.assign(16, 0); }},
                      BadLesson{"AnUnknownTool", [](LevelLoader& l) { l.helpMagic = "wand"; }},
                      BadLesson{"AToolCellOffTheBoard",
                                [](LevelLoader& l) {
                                    l.helpMagic = "hammer";
                                    l.helpMagicPoint = {7, 0};
                                }}),
    [](const auto& p) { return std::string(p.param.name); });

// --- the tool lesson -------------------------------------------------------------------------

// A stand-in for the booster bar's hammer button: a button object with a
// canvas of its own and one inside it, as the lesson lifts them.
class ToolLessonTest : public NewbieHelpTest {
protected:
    // The hammer count and the button must be in place before Open(), because opening the lesson
    // reads the count, grants a hammer at 0, and raises the button's canvases at once, with no
    // frame in between.
    void PlayHammerLesson(int hammers) {
        Play(kBoard, 4, [](LevelLoader& level) {
            SwapLesson(level);
            level.helpMagic = "hammer";
            level.helpMagicPoint = {2, 3};
        });
        GameDataManager::Instance()->SetSingleBoosterCount(hammers);
        GameObject* bar = GameObject::Create("Booster", &GameObject::Find("Canvas")->transform());
        bar->ReplaceTransform<RectTransform>();
        GameObject* button = GameObject::Create("BoosterSingle", &bar->transform());
        button->ReplaceTransform<RectTransform>();
        own = button->AddComponent<Canvas>();
        own->SetOverrideSorting(true);
        // The orders 5 and 6 differ so that the test can tell whether the lift preserves the gap
        // between the button and its badge.
        own->SetSortingOrder(5);
        GameObject* badge = GameObject::Create("Badge", &button->transform());
        badge->ReplaceTransform<RectTransform>();
        inner = badge->AddComponent<Canvas>();
        inner->SetOverrideSorting(true);
        inner->SetSortingOrder(6);
        Open();
    }

    Ref<Canvas> own;
    Ref<Canvas> inner;
};

TEST_F(ToolLessonTest, AHammerLessonGivesOneHammerOnlyToAPlayerWithout) {
    PlayHammerLesson(0);
    EXPECT_EQ(GameDataManager::Instance()->SingleBoosterCount(), 1);
}

TEST_F(ToolLessonTest, AHammerLessonGivesNothingToAPlayerWithHammers) {
    PlayHammerLesson(2);
    EXPECT_EQ(GameDataManager::Instance()->SingleBoosterCount(), 2);
}

TEST_F(ToolLessonTest, TheButtonIsLiftedToOrderThirtyOneThenPutBackForTheCellStep) {
    PlayHammerLesson(1);
    // The button's own canvas sets the amount: 31 - 5 = 26. The same 26 goes to the inner canvas,
    // giving 6 + 26 = 32, so the badge stays in front of the button.
    EXPECT_EQ(Lesson().magicSortOrderAdd, 26);
    EXPECT_EQ(own->sortingOrder(), 31);
    EXPECT_EQ(inner->sortingOrder(), 32);
    EXPECT_FALSE(Lesson().clickedMagic);
    Lesson().NextHelpStep();
    EXPECT_TRUE(Lesson().clickedMagic);
    EXPECT_TRUE(board().NewbieHelpClickedMagic());
    EXPECT_EQ(own->sortingOrder(), 5);
    EXPECT_EQ(inner->sortingOrder(), 6);
    // Only the hammer's target is lifted in this step, although the mask from the swap lesson
    // still marks three cells.
    ASSERT_EQ(Lesson().hightlightGoList.size(), 1u);
    EXPECT_EQ(Lesson().hightlightGoList[0].get(), &Cell(2, 3).gameObject());
    EXPECT_EQ(Cell(2, 3).gameObject().layer(), Layers::UI);
    const Ref<GameObject> picture = Lesson().helpImage;
    // Half a second is 30 frames; the extra one steps past the moment at which the picture is
    // removed.
    Frames(kFramesPerSecond / 2 + 1);
    EXPECT_FALSE(picture) << "the picture goes half a second after the tap";
}

}  // namespace
}  // namespace crumble::test
