#pragma once

#include "level/ConfigReader.h"

namespace crumble {

struct LevelDocument;

// The piece and layer grids of a level screen file, parsed together before any
// is applied, each by the reader its section is written for. The timer and
// carpet grids go straight into the model.
struct LevelGrids {
    ConfigReader::Texts symbol;  // comma rows fitted to the board
    ConfigReader::Ints moveStaticStone;
    ConfigReader::Texts tool;  // comma fields over all rows
    ConfigReader::Ints jelly;
    ConfigReader::Ints oil;   // fitted to the board
    ConfigReader::Ints lock;  // fitted to the board
    ConfigReader::Texts factorySymbol;
    ConfigReader::Texts hardstone;
    ConfigReader::Ints firefly;
    ConfigReader::Ints moveoil;

    static LevelGrids Parse(const LevelDocument& doc, int rows, int columns);
};

}  // namespace crumble
