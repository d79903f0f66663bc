#pragma once

#include <string>
#include <vector>

namespace crumble {

// What a generated level is about: its new mechanic or the earlier ones it
// combines, its board shape and how hard it is meant to be.
struct LevelPlan {
    // The mechanics the generator can put on a board, in the order the game
    // brings them in.
    enum class Mechanic {
        Colours,       // plain colour targets
        HammerLesson,  // the hammer's lesson on a plain board
        BombLesson,    // the bomb tool's lesson
        ColourLesson,  // the colour tool's lesson
        LineTarget,    // make line breakers
        BombTarget,    // make bombs
        ColourTarget,  // make colour pieces
        Jelly,         // one and two layers
        Stones,        // stones of up to five layers
        Locks,         // one and two locks
        Oil,           // oil on the cells
        HardStone,     // hard stone of several layers
        Coconut,       // coconuts, hit from the side
        Firefly,       // firefly boxes
        Carpet,        // carpet to spread
        MoveStatic,    // stones that move
        StoneInOil,    // a stone set in oil
        Chocolate,     // chocolate of one and two layers
        Bears,         // bears under jelly
        FishAndEgg,    // fish and eggs on the board
        Factory,       // factories that make pieces
        MovingOil,     // pieces in a moving-oil shell
        Cats,          // cats brought down to the exits
        TimeBombs,     // time bombs to defuse
        Hidden,        // treats hidden under stones
        Timed,         // a clock instead of moves
        Cake,          // a cake of four cells, eaten from the side
        Monster,       // a monster that wanders the board
        Roads,         // a conveyor road that carries the pieces
    };

    int number = 0;
    std::vector<Mechanic> mechanics;  // the first is the level's own idea
    int shape = 0;                    // index into the shape list
    double difficulty = 0;            // 0 easy .. 1 hardest
    bool hard = false;                // marked as a hard level
    bool rest = false;                // the easy level after a hard one
    bool introduces = false;          // the first level of its mechanic

    // The win-rate band the autoplayer should find the level in.
    double BandLow() const;
    double BandHigh() const;
    // The share of runs the level's moves are measured to win: the middle of
    // its band, a little more on a new mechanic's first level and on a rest.
    double MeantShare() const;
    static std::string Name(Mechanic mechanic);
    bool operator==(const LevelPlan&) const = default;
};

// The designed progression of the generated levels, 13 to 300: every few
// levels a mechanic comes in on an easy board with nothing else, the levels
// after it combine it with what came before, every tenth level is hard and
// the one after it a rest. The same every time it is asked.
class LevelProgression {
public:
    static constexpr int kFirst = 13;
    static constexpr int kLast = 300;

    static std::vector<LevelPlan> All();
    static LevelPlan Of(int number);
};

}  // namespace crumble
