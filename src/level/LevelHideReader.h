#pragma once

#include <optional>
#include <string>

#include "level/ConfigReader.h"

namespace crumble {

class LevelLoader;

// The hidden layer file: per cell, a piece that takes the cell once, when the
// last layer of a stone or of chocolate there is cleared. Read last, into
// hideConfigItemLayerData, which always ends rows x columns long.
class LevelHideReader {
public:
    static void LoadHideConfig(LevelLoader& model, const std::optional<std::string>& hideText);

private:
    static void LoadHideItems(LevelLoader& model, const std::vector<std::string>& symbol);
    static void LoadHideMoveStaticStone(LevelLoader& model, const ConfigReader::Ints& grid);
    static void LoadHideTools(LevelLoader& model, const ConfigReader::Texts& grid);
};

}  // namespace crumble
