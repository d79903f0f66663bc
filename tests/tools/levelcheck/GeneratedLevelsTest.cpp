#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "level/LevelLoader.h"
#include "level/LevelWriter.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "tools/levelwriter/LevelGenerator.h"
#include "tools/levelwriter/LevelProgression.h"

namespace crumble {
namespace {

using Mechanic = LevelPlan::Mechanic;

TEST(LevelProgressionTest, SameEveryTime) {
    for (int number : {13, 77, 150, 300}) {
        EXPECT_EQ(LevelWriter::Write(LevelGenerator::Make(LevelProgression::Of(number))).value(),
                  LevelWriter::Write(LevelGenerator::Make(LevelProgression::Of(number))).value())
            << number;
    }
}

// Each mechanic comes in once, alone, and only earlier ones come back later.
TEST(LevelProgressionTest, MechanicsComeInOnceAndAloneThenCombine) {
    std::set<Mechanic> introduced;
    for (const LevelPlan& plan : LevelProgression::All()) {
        SCOPED_TRACE("level " + std::to_string(plan.number));
        ASSERT_FALSE(plan.mechanics.empty());
        if (plan.introduces) {
            EXPECT_EQ(plan.mechanics.size(), 1u);
            EXPECT_TRUE(introduced.insert(plan.mechanics.front()).second);
            EXPECT_FALSE(plan.hard);
            continue;
        }
        for (const Mechanic mechanic : plan.mechanics) {
            if (mechanic == Mechanic::Colours) continue;
            EXPECT_TRUE(introduced.count(mechanic)) << LevelPlan::Name(mechanic);
        }
    }
    EXPECT_GE(introduced.size(), 24u);
}

// A hard level is never followed by another hard one, and the curve rises.
TEST(LevelProgressionTest, RestAfterEveryHardLevel) {
    const std::vector<LevelPlan> plans = LevelProgression::All();
    int hard = 0;
    for (std::size_t k = 0; k + 1 < plans.size(); ++k) {
        if (!plans[k].hard) continue;
        ++hard;
        EXPECT_FALSE(plans[k + 1].hard) << plans[k].number;
        EXPECT_LT(plans[k + 1].difficulty, plans[k].difficulty) << plans[k].number;
    }
    EXPECT_GT(hard, 20);
    EXPECT_LT(plans.front().difficulty, plans.back().difficulty);
}

// The same board and targets allow fewer moves (or seconds) when the level is
// marked hard, and the score for its stars follows the moves it allows.
TEST(LevelGeneratorTest, HardLevelsAllowLess) {
    struct Case {
        int number;
        bool timed;
    };
    for (const Case c : {Case{45, false}, Case{133, false}, Case{257, false}, Case{285, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.number));
        LevelPlan plain = LevelProgression::Of(c.number);
        ASSERT_FALSE(plain.introduces);
        plain.hard = plain.rest = false;
        LevelPlan hard = plain;
        hard.hard = true;
        const LevelDescription normal = LevelGenerator::Make(plain);
        const LevelDescription harder = LevelGenerator::Make(hard);
        ASSERT_EQ(normal.timeTotal > 0, c.timed);
        const auto allowed = [&](const LevelDescription& level) {
            return c.timed ? level.timeTotal : level.moves;
        };
        EXPECT_LT(allowed(harder), allowed(normal));
        EXPECT_LT(harder.targetScore, normal.targetScore);
        EXPECT_EQ(harder.targets, normal.targets) << "only the allowance changes";
    }
}

// Every generated level writes its own target score; the opening levels
// keep the score bar they ship with.
TEST(LevelGeneratorTest, EveryGeneratedLevelSetsItsStarScore) {
    for (const OpeningLevel& entry : LevelGenerator::AllLevels()) {
        SCOPED_TRACE("level " + std::to_string(entry.number));
        if (entry.number < LevelProgression::kFirst) {
            EXPECT_EQ(entry.level.targetScore, 0);
            continue;
        }
        EXPECT_GE(entry.level.moves, 5);
        EXPECT_GT(entry.level.targetScore, 0);
    }
}

// The tool lessons stand on or after the level each tool unlocks on.
TEST(LevelProgressionTest, ToolLessonsWhereTheToolsWork) {
    const struct {
        Mechanic lesson;
        const char* magic;
        int unlock;
    } lessons[] = {{Mechanic::HammerLesson, "hammer", 7},
                   {Mechanic::BombLesson, "bomb", 8},
                   {Mechanic::ColourLesson, "same", 16}};
    for (const auto& lesson : lessons) {
        const std::vector<LevelPlan> plans = LevelProgression::All();
        const auto found = std::find_if(plans.begin(), plans.end(), [&](const LevelPlan& p) {
            return p.mechanics.front() == lesson.lesson;
        });
        ASSERT_NE(found, plans.end()) << lesson.magic;
        EXPECT_GE(found->number, lesson.unlock);
        const LevelDescription level = LevelGenerator::Make(*found);
        ASSERT_TRUE(level.tutorial.has_value());
        EXPECT_EQ(level.tutorial->magic, lesson.magic);
    }
}

// Written and loaded again, every level is the level described; over all of
// them, every target kind of the format is played somewhere, and the boards
// come in holes, portals, frame bars, timed and hidden layers.
class GeneratedLevelsTest : public ::testing::Test {
protected:
    GeneratedLevelsTest() : app_(App::HeadlessSettings()) {
        model_ = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    App app_;
    LevelLoader* model_ = nullptr;
};

TEST_F(GeneratedLevelsTest, EveryLevelReadsBackAndEveryTargetKindIsUsed) {
    std::set<GameTargetType> targets;
    int holes = 0, portals = 0, bars = 0, timed = 0, hidden = 0;
    for (const OpeningLevel& entry : LevelGenerator::AllLevels()) {
        SCOPED_TRACE("level " + std::to_string(entry.number));
        const LevelDescription& level = entry.level;
        const Result<LevelTexts> texts = LevelWriter::Write(level);
        ASSERT_TRUE(texts.ok()) << texts.error();
        const Status loaded = model_->LoadLevel(entry.number, texts->screen, texts->hide);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        EXPECT_EQ(model_->row, level.rows);
        EXPECT_EQ(model_->column, level.columns);
        EXPECT_EQ(model_->moves, level.moves);
        EXPECT_EQ(model_->timeTotal, level.timeTotal);
        EXPECT_EQ(model_->targetScore, level.targetScore);
        EXPECT_EQ(model_->ColorCount, level.colorCount);
        EXPECT_EQ(model_->mapValue, level.map);
        EXPECT_FALSE(model_->gameTargetData.empty());
        for (const auto& target : model_->gameTargetData) targets.insert(target->type);
        holes += std::count(level.map.begin(), level.map.end(), 0) > 0;
        portals += !level.portals.empty();
        bars += !level.bars.empty();
        timed += level.timeTotal > 0;
        hidden += texts->hide.has_value();
    }
    for (int type = 1; type <= static_cast<int>(GameTargetType::Same); ++type)
        EXPECT_TRUE(targets.count(static_cast<GameTargetType>(type))) << "target kind " << type;
    EXPECT_GT(holes, 50);
    EXPECT_GT(portals, 5);
    EXPECT_GT(bars, 5);
    EXPECT_GT(timed, 5);
    EXPECT_GT(hidden, 5);
}

}  // namespace
}  // namespace crumble

namespace crumble {
namespace {

bool Plain(ItemType kind) {
    return kind == ItemType::CookieRandom ||
           (static_cast<int>(kind) >= static_cast<int>(ItemType::Cookie1) &&
            static_cast<int>(kind) <= static_cast<int>(ItemType::Cookie6) &&
            (static_cast<int>(kind) - static_cast<int>(ItemType::Cookie1)) % 4 == 0);
}

bool Set(const std::vector<int>& layer, int index) {
    return !layer.empty() && layer[static_cast<std::size_t>(index)] != 0;
}

// A cat falls only past pieces that fall: its column is there all the way
// down and nothing in it holds a piece in place.
TEST(LevelGeneratorTest, CatsHaveAnOpenColumnToTheBottom) {
    int cats = 0;
    for (const LevelPlan& plan : LevelProgression::All()) {
        const LevelDescription level = LevelGenerator::Make(plan);
        for (int j = 0; j < level.columns; ++j) {
            if (level.pieces[static_cast<std::size_t>(j)].kind != ItemType::Cat1) continue;
            SCOPED_TRACE("level " + std::to_string(plan.number) + " column " + std::to_string(j));
            ++cats;
            for (int i = 1; i < level.rows; ++i) {
                const int index = level.Index({i, j});
                const auto at = static_cast<std::size_t>(index);
                EXPECT_EQ(level.map[at], 1) << "row " << i;
                EXPECT_TRUE(Plain(level.pieces[at].kind)) << "row " << i;
                EXPECT_FALSE(Set(level.hardStones, index) || Set(level.fireflies, index) ||
                             Set(level.moveStaticStone, index) || Set(level.factories, index) ||
                             Set(level.movableOil, index))
                    << "row " << i;
                EXPECT_TRUE(level.locks.empty() || level.locks[at] == LockType::None) << i;
                EXPECT_TRUE(level.oil.empty() || level.oil[at] == OilType::None) << i;
            }
        }
    }
    EXPECT_GT(cats, 10);
}

// The monster climbs one row a turn and the level is lost when it reaches
// the top: it starts in the row above the bottom one, with one cat at most
// to bring down beside it.
TEST(LevelGeneratorTest, MonsterStartsLow) {
    int monsters = 0;
    for (const LevelPlan& plan : LevelProgression::All()) {
        const LevelDescription level = LevelGenerator::Make(plan);
        for (int index = 0; index < level.CellCount(); ++index) {
            if (level.pieces[static_cast<std::size_t>(index)].kind != ItemType::Monster) continue;
            SCOPED_TRACE("level " + std::to_string(plan.number));
            ++monsters;
            EXPECT_EQ(index / level.columns, level.rows - 2);
            for (const LevelDescription::Target& target : level.targets) {
                if (target.type == GameTargetType::Cat) {
                    EXPECT_EQ(target.amount, 1);
                }
            }
        }
    }
    EXPECT_GT(monsters, 20);
}

int Amount(const LevelDescription& level, GameTargetType type) {
    int amount = 0;
    for (const LevelDescription::Target& target : level.targets)
        if (target.type == type) amount += target.amount;
    return amount;
}

// Grown targets ask more of the same board: explicit amounts by the percent
// (a monster's cat stays one), and a level whose targets are counted on the
// board gets a colour target for the growth.
TEST(LevelGeneratorTest, GrownTargetsAskMoreOnTheSameBoard) {
    struct Case {
        int number;
        int percent;
        GameTargetType grows;
        bool addsColourTarget;
    };
    const Case cases[] = {{17, 200, GameTargetType::Line, false},
                          {101, 166, GameTargetType::Cookie, false},
                          {233, 250, GameTargetType::Cookie, false},
                          {48, 166, GameTargetType::Cookie, true},
                          {64, 222, GameTargetType::Cookie, true}};
    for (const Case c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.number));
        const LevelPlan plan = LevelProgression::Of(c.number);
        const LevelDescription plain =
            LevelGenerator::Make(plan, LevelGenerator::Allowance::Generous, 100);
        const LevelDescription grown =
            LevelGenerator::Make(plan, LevelGenerator::Allowance::Generous, c.percent);
        EXPECT_EQ(grown.map, plain.map);
        EXPECT_EQ(grown.pieces, plain.pieces);
        EXPECT_EQ(grown.fireflies, plain.fireflies);
        EXPECT_EQ(grown.bears, plain.bears);
        EXPECT_EQ(grown.autoTargets, plain.autoTargets);
        EXPECT_EQ(Amount(grown, GameTargetType::Cat), Amount(plain, GameTargetType::Cat));
        EXPECT_EQ(Amount(plain, c.grows) == 0, c.addsColourTarget);
        // A colour target added for the growth asks at least the growth's part
        // of the smallest colour target.
        const int asked = c.addsColourTarget ? 25 * (c.percent - 100) / 100
                                             : Amount(plain, c.grows) * c.percent / 100;
        EXPECT_GE(Amount(grown, c.grows) + 1, asked);
        EXPECT_EQ(grown.targets.size(), plain.targets.size() + (c.addsColourTarget ? 1 : 0));
    }
}

// One bear at most is all a monster's climb leaves time to free.
TEST(LevelGeneratorTest, MonsterLevelsHaveOneBear) {
    int levels = 0;
    for (const LevelPlan& plan : LevelProgression::All()) {
        const auto has = [&](Mechanic m) {
            return std::find(plan.mechanics.begin(), plan.mechanics.end(), m) !=
                   plan.mechanics.end();
        };
        if (!has(Mechanic::Monster) || !has(Mechanic::Bears)) continue;
        SCOPED_TRACE("level " + std::to_string(plan.number));
        ++levels;
        const LevelDescription level = LevelGenerator::Make(plan);
        const auto bears = std::count(level.bears.begin(), level.bears.end(), 'a');
        EXPECT_LE(bears, 1);
        if (has(Mechanic::Jelly)) continue;
        // No jelly is left where a bear was taken away.
        EXPECT_EQ(level.jelly.size() -
                      std::count(level.jelly.begin(), level.jelly.end(), JellyType::None),
                  static_cast<std::size_t>(2 * bears));
    }
    EXPECT_GE(levels, 3);
}

// A level that plays bears has one to free, also on a board whose narrow
// bottom or monster leaves no room at the usual places.
TEST(LevelGeneratorTest, EveryBearLevelHasABear) {
    int levels = 0;
    for (const LevelPlan& plan : LevelProgression::All()) {
        if (std::find(plan.mechanics.begin(), plan.mechanics.end(), Mechanic::Bears) ==
            plan.mechanics.end())
            continue;
        SCOPED_TRACE("level " + std::to_string(plan.number));
        ++levels;
        const LevelDescription level = LevelGenerator::Make(plan);
        EXPECT_GE(std::count(level.bears.begin(), level.bears.end(), 'a'), 1);
    }
    EXPECT_GE(levels, 10);
}

// A level measured with moves (or seconds) to spare is the level played
// with its measured allowance: the same board, targets and time bombs.
TEST(LevelGeneratorTest, GenerousAllowanceChangesOnlyTheAllowance) {
    struct Case {
        int number;
        bool timed;
        bool timeBombs;
    };
    const Case cases[] = {{45, false, false}, {46, true, false},   {84, false, true},
                          {91, false, true},  {150, false, false}, {285, true, false}};
    for (const Case c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.number));
        const LevelPlan plan = LevelProgression::Of(c.number);
        const LevelDescription measured = LevelGenerator::Make(plan);
        const LevelDescription generous =
            LevelGenerator::Make(plan, LevelGenerator::Allowance::Generous);
        EXPECT_EQ(generous.timeTotal > 0, c.timed);
        if (c.timed) {
            EXPECT_GT(generous.timeTotal, measured.timeTotal);
            EXPECT_EQ(generous.moves, measured.moves);
        } else {
            EXPECT_GT(generous.moves, measured.moves);
        }
        EXPECT_EQ(generous.map, measured.map);
        EXPECT_EQ(generous.pieces, measured.pieces);
        EXPECT_EQ(generous.targets, measured.targets);
        EXPECT_EQ(generous.autoTargets, measured.autoTargets);
        EXPECT_EQ(generous.jelly, measured.jelly);
        ASSERT_EQ(!generous.timers.empty(), c.timeBombs);
        ASSERT_EQ(generous.timers.size(), measured.timers.size());
        // A bomb that would outlast the measured moves goes off on the last
        // move but one; the others count as they did when measured.
        for (std::size_t k = 0; k < generous.timers.size(); ++k)
            EXPECT_EQ(measured.timers[k], std::min(generous.timers[k], measured.moves - 1));
    }
}

}  // namespace
}  // namespace crumble
