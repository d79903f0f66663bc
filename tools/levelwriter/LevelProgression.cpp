/*
 * Works out what each generated level is about from its number alone. An introduction table fixes
 * which levels bring in something new; every other level mixes its number into 64 random-looking
 * bits and draws its shape and earlier mechanics from them. Nothing is stored between calls, so
 * levels can be asked for in any order and come out the same. The win-rate figures are read from a
 * finished plan's number and flags. Changing the table, the mixer or the draws therefore changes
 * levels that already exist.
 */
#include "tools/levelwriter/LevelProgression.h"

#include <algorithm>
#include <array>
#include <utility>

namespace crumble {
namespace {

using Mechanic = LevelPlan::Mechanic;

// Where each mechanic comes in. The tool lessons stand where the tools
// unlock, or on the first generated level after it.
constexpr std::array kIntroductions{
    std::pair{13, Mechanic::HammerLesson}, std::pair{14, Mechanic::BombLesson},
    std::pair{15, Mechanic::LineTarget},   std::pair{16, Mechanic::ColourLesson},
    std::pair{18, Mechanic::Jelly},        std::pair{21, Mechanic::BombTarget},
    std::pair{24, Mechanic::Stones},       std::pair{27, Mechanic::Locks},
    std::pair{31, Mechanic::ColourTarget}, std::pair{34, Mechanic::Oil},
    std::pair{38, Mechanic::HardStone},    std::pair{42, Mechanic::Coconut},
    std::pair{46, Mechanic::Timed},        std::pair{48, Mechanic::Firefly},
    std::pair{52, Mechanic::Carpet},       std::pair{56, Mechanic::Chocolate},
    std::pair{60, Mechanic::MoveStatic},   std::pair{64, Mechanic::Bears},
    std::pair{68, Mechanic::StoneInOil},   std::pair{72, Mechanic::FishAndEgg},
    std::pair{76, Mechanic::Cats},         std::pair{80, Mechanic::Factory},
    std::pair{84, Mechanic::TimeBombs},    std::pair{88, Mechanic::MovingOil},
    std::pair{92, Mechanic::Hidden},       std::pair{96, Mechanic::Cake},
    std::pair{101, Mechanic::Monster},     std::pair{106, Mechanic::Roads},
};

// Shapes are drawn as 0 to 13, so each must be a valid index into the shape list.
constexpr int kShapes = 14;
constexpr int kCycle = 10;  // a hard level every tenth, a rest after it

// Keeps the table's ascending order, oldest first, because Of counts back from the end to favour
// new mechanics. Lessons are left out, so level 17 knows only LineTarget although four mechanics
// came before it.
std::vector<Mechanic> KnownAt(int number) {
    std::vector<Mechanic> known;
    for (const auto& [level, mechanic] : kIntroductions) {
        const bool lesson = mechanic == Mechanic::HammerLesson ||
                            mechanic == Mechanic::BombLesson || mechanic == Mechanic::ColourLesson;
        if (level < number && !lesson) known.push_back(mechanic);
    }
    return known;
}

// A small generator of its own, so the progression never depends on a
// library's random streams.
std::uint64_t Mix(std::uint64_t value) {
    // Without this addition zero would map to zero. Unsigned arithmetic wraps, so the overflow
    // here and in the multiplications is well defined.
    value += 0x9E3779B97F4A7C15ull;
    // The shifts fold high bits into the low ones, which matter most to the small remainders Of
    // takes.
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

}  // namespace

// The number is tested before the flag, so level 29, though hard, still gets the band 0.70 to
// 0.98.
double LevelPlan::BandLow() const {
    if (number <= 30) return 0.70;
    return hard ? 0.20 : 0.30;
}

double LevelPlan::BandHigh() const {
    if (number <= 30) return 0.98;
    return hard ? 0.50 : 0.80;
}

// 0.35 and 0.55 are the midpoints of the hard and ordinary bands; 0.60 adds the little extra.
double LevelPlan::MeantShare() const {
    if (number <= 30) return 0.82;
    if (hard) return 0.35;
    return introduces || rest ? 0.60 : 0.55;
}

std::string LevelPlan::Name(Mechanic mechanic) {
    switch (mechanic) {
        case Mechanic::Colours:
            return "colours";
        case Mechanic::HammerLesson:
            return "hammer lesson";
        case Mechanic::BombLesson:
            return "bomb tool lesson";
        case Mechanic::ColourLesson:
            return "colour tool lesson";
        case Mechanic::LineTarget:
            return "line breakers";
        case Mechanic::BombTarget:
            return "bombs";
        case Mechanic::ColourTarget:
            return "colour pieces";
        case Mechanic::Jelly:
            return "jelly";
        case Mechanic::Stones:
            return "stones";
        case Mechanic::Locks:
            return "locks";
        case Mechanic::Oil:
            return "oil";
        case Mechanic::HardStone:
            return "hard stone";
        case Mechanic::Coconut:
            return "coconuts";
        case Mechanic::Firefly:
            return "firefly boxes";
        case Mechanic::Carpet:
            return "carpet";
        case Mechanic::MoveStatic:
            return "moving stones";
        case Mechanic::StoneInOil:
            return "stone in oil";
        case Mechanic::Chocolate:
            return "chocolate";
        case Mechanic::Bears:
            return "bears";
        case Mechanic::FishAndEgg:
            return "fish and eggs";
        case Mechanic::Factory:
            return "factories";
        case Mechanic::MovingOil:
            return "moving oil";
        case Mechanic::Cats:
            return "cats";
        case Mechanic::TimeBombs:
            return "time bombs";
        case Mechanic::Hidden:
            return "hidden treats";
        case Mechanic::Timed:
            return "timed";
        case Mechanic::Cake:
            return "cake";
        case Mechanic::Monster:
            return "monster";
        case Mechanic::Roads:
            return "conveyor road";
    }
    // Reached only by a value outside the enumerators. With no default label, compilers that warn
    // about unhandled enumerators can catch a new mechanic without a name.
    return "colours";
}

LevelPlan LevelProgression::Of(int number) {
    LevelPlan plan;
    plan.number = number;
    const std::uint64_t roll = Mix(static_cast<std::uint64_t>(number));
    for (const auto& [level, mechanic] : kIntroductions) {
        if (level != number) continue;
        plan.mechanics = {mechanic};
        plan.introduces = true;
    }
    // Needs the table loop to have run first: an introduction outranks the cycle, so levels 60 and
    // 80 are not rests.
    plan.hard = !plan.introduces && number % kCycle == 9;
    plan.rest = !plan.introduces && number % kCycle == 0;
    // Rises from 0.1 to about 0.7 over the levels, higher within each cycle.
    const double trend = 0.1 + 0.6 * (number - kFirst) / double(kLast - kFirst);
    const double inCycle = 0.1 * ((number % kCycle) / double(kCycle));
    // Around level 100 the trend is about 0.28: level 98 gets 0.36, hard 99 gets 0.58, rest 100
    // gets 0.17 and introducing 101 gets 0.14.
    plan.difficulty = plan.introduces ? trend * 0.5
                      : plan.rest     ? trend * 0.6
                      : plan.hard     ? std::min(1.0, trend + 0.3)
                                      : trend + inCycle;
    plan.shape = plan.introduces ? 0 : static_cast<int>(roll % kShapes);
    if (!plan.introduces) {
        // One to three earlier mechanics, more as the game goes on; a timed
        // level now and then.
        const std::vector<Mechanic> known = KnownAt(number);
        // An upper limit: one or two before level 60, up to three from there on.
        const int wanted =
            plan.rest ? 1 : 1 + static_cast<int>((roll >> 8) % (number < 60 ? 2 : 3));
        std::uint64_t pick = roll >> 16;
        for (int k = 0; k < wanted && !known.empty(); ++k, pick = Mix(pick)) {
            // The newest mechanics come up more often than the oldest.
            const std::size_t span = std::min<std::size_t>(known.size(), 6 + k * 6);
            // At level 47 ten mechanics are known: the first pick spans the newest six, Locks to
            // Timed, the second all ten. The span never exceeds the list, so the index cannot drop
            // below zero.
            const Mechanic chosen = known[known.size() - 1 - pick % span];
            // A repeat is dropped, not drawn again, so the plan may hold fewer than wanted.
            if (std::find(plan.mechanics.begin(), plan.mechanics.end(), chosen) ==
                plan.mechanics.end())
                plan.mechanics.push_back(chosen);
        }
        // Applies only below level 13, where nothing is known yet.
        if (plan.mechanics.empty()) plan.mechanics.push_back(Mechanic::Colours);
    }
    return plan;
}

std::vector<LevelPlan> LevelProgression::All() {
    std::vector<LevelPlan> plans;
    // Both ends are included, giving 288 plans, with level n at index n - kFirst.
    for (int number = kFirst; number <= kLast; ++number) plans.push_back(Of(number));
    return plans;
}

}  // namespace crumble
