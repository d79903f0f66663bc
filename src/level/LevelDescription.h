#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level/GameTargetType.h"
#include "level/GridPoint.h"
#include "level/InsertionMap.h"
#include "level/JellyType.h"
#include "level/LockType.h"
#include "level/OilType.h"
#include "services/ItemType.h"

namespace crumble {

// A level as a designer thinks of it, in the level model's own terms: cells
// are (row from the top, column), per-cell lists hold rows x columns entries
// in cell-index order, and an empty list means the level has no such layer.
// LevelWriter turns it into the text the loader reads.
struct LevelDescription {
    // The piece a cell starts with, before tools, time bombs and the blocker
    // grids change it. Written with the symbol codes, so only the kinds those
    // codes name: None, CookieRandom, Cookie1-6, CookieRainbow, Cat1-2,
    // Stone1-5Layer, StoneOil, Cake (each of its four cells), Chocolate,
    // Coconut1-5Layer and Monster.
    struct Piece {
        ItemType kind = ItemType::CookieRandom;
        int layers = 1;  // chocolate only: 1 or 2

        bool operator==(const Piece&) const = default;
    };

    // What a tool code makes of the cell's piece.
    enum class Tool { None, RowBreaker, ColumnBreaker, Bomb, Rainbow, Fish, Egg };

    struct Portal {
        GridPoint entrance;
        GridPoint exit;
        bool operator==(const Portal&) const = default;
    };
    struct Bar {
        GridPoint a;
        GridPoint b;  // a neighbour of a
        bool operator==(const Bar&) const = default;
    };
    // A target with the amount written; colour 1-6 for a cookie target, 1 or 2
    // for a cat target, not read for the others.
    struct Target {
        GameTargetType type = GameTargetType::Cookie;
        int color = 0;
        int amount = 0;
        bool operator==(const Target&) const = default;
    };
    struct Tutorial {
        std::string image;                    // the help picture's file name; empty = none written
        std::vector<int> screen;              // per cell: above 0 = lifted in a swap lesson
        std::vector<GridPoint> points;        // the demanded swap
        std::string magic;                    // "" for a swap lesson, else "hammer", "bomb", "same"
        std::optional<GridPoint> magicPoint;  // where a booster lesson's tool goes
        bool operator==(const Tutorial&) const = default;
    };
    // Pieces hidden under the cells' blockers; each appears once.
    struct Hidden {
        std::vector<Piece> pieces;  // None = nothing hidden; chocolate layers are not written
        std::vector<int> moveStaticStone;
        std::vector<Tool> tools;
        bool operator==(const Hidden&) const = default;
    };

    // --- board and rules -----------------------------------------------------------
    int rows = 0;
    int columns = 0;
    int colorCount = 5;
    int moves = 20;
    int timeTotal = 0;                // seconds; 0 = not timed
    int targetScore = 0;              // the score that fills the score bar; 0 = not written
    int magicChargeNeed = 200;        // always written, so no level inherits another's
    std::vector<int> map;             // 1 = a cell, 0 = none
    std::vector<GridPoint> spawners;  // empty = the top row that has cells

    // --- pieces ----------------------------------------------------------------------
    std::vector<Piece> pieces;
    std::vector<int> moveStaticStone;  // layers 1-5, 0 none
    std::vector<Tool> tools;
    std::vector<int> timers;      // countdown in moves, 0 none
    std::vector<int> factories;   // the basket's colour 1-6, 0 none
    std::vector<int> hardStones;  // layers 1-9, 0 none
    std::vector<int> fireflies;   // layers 1-9, 0 none
    std::vector<int> movableOil;  // layers 1-9, 0 none

    // --- layers on the cells ------------------------------------------------------------
    std::vector<JellyType> jelly;
    std::vector<OilType> oil;
    std::vector<LockType> locks;
    std::vector<int> carpet;  // 1 = carpet at the start
    std::vector<char> bears;  // a bear letter at its bottom-left cell, '0' elsewhere

    // --- cells named one by one -----------------------------------------------------------
    std::vector<std::vector<GridPoint>> roads;  // each road's cells in road order
    std::vector<Portal> portals;
    std::vector<GridPoint> exits;
    std::vector<Bar> bars;

    // --- targets, spawns, boosters ---------------------------------------------------------
    std::vector<Target> targets;
    std::vector<GameTargetType> autoTargets;  // counted from the board
    bool cleanJelly = false;                  // jelly (or bears) is a target beside the others
    InsertionMap<std::string, int> ratios;    // spawn-ratio name -> value 1 or more
    std::vector<int> magicSelect;             // 0 line, 1 bomb, 2 colour piece

    std::optional<Tutorial> tutorial;
    std::optional<Hidden> hidden;

    int CellCount() const { return rows * columns; }
    int Index(GridPoint cell) const { return cell.x * columns + cell.y; }
};

}  // namespace crumble
