/*
 * Turns the raw section texts into grids, giving some parsers the board's size to fit to and
 * letting others work without it. The model is not touched here.
 */
#include "level/LevelGrids.h"

#include "level/LevelDocument.h"
#include "level/LevelLoadError.h"

namespace crumble {

LevelGrids LevelGrids::Parse(const LevelDocument& doc, int rows, int columns) {
    LevelGrids grids;
    // Wrapped in InSection so that a failure is tied to the symbol section.
    grids.symbol = LevelLoadError::InSection("screen/symbol", [&] {
        return ConfigReader::ParseMatrixString(doc.symbol, rows, columns);
    });
    // Parsed without the board's size, so whoever applies this grid must check its cell indexes.
    grids.moveStaticStone = ConfigReader::ParseMatrix(doc.moveStaticStone);
    grids.tool = ConfigReader::ParseMatrixStringV2(doc.tool);
    grids.jelly = ConfigReader::ParseMatrix(doc.jelly);
    grids.oil = ConfigReader::ParseIntMatrix(doc.oil, rows, columns);
    grids.lock = ConfigReader::ParseIntMatrix(doc.lock, rows, columns);
    grids.factorySymbol = ConfigReader::ParseMatrixString(doc.factorySymbol);
    grids.hardstone = ConfigReader::ParseMatrixString(doc.hardstone);
    grids.firefly = ConfigReader::ParseMatrix(doc.firefly);
    grids.moveoil = ConfigReader::ParseMatrix(doc.moveoil);
    return grids;
}

}  // namespace crumble
