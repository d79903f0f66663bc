#pragma once

#include <string_view>

#include "level/ConfigReader.h"
#include "services/ItemType.h"

namespace crumble {

class LevelLoader;

// The grids that come after the layers and replace what was laid before them
// on their cells: factories, hard stones, firefly boxes (the last one wins) and
// moving oil; then the starting carpet with its target, the bears, and the
// pre-level boosters the level allows.
class LevelBlockerReader {
public:
    static constexpr int kFactoryBaskets = 6;  // basket digits 0 to 5

    explicit LevelBlockerReader(LevelLoader& model) : model_(model) {}

    void LoadFactory(const ConfigReader::Texts& grid);
    void LoadHardStone(const ConfigReader::Texts& grid);
    void LoadFirefly(const ConfigReader::Ints& grid);
    void LoadMoveOil(const ConfigReader::Ints& grid);
    void LoadFootcloth();
    // The bear grid of the screen section, then only letters on cells that are there.
    void LoadBear(const std::optional<std::string>& screen);
    void LoadMagicSelect(std::string_view allText);

private:
    void Place(int cell, ItemType kind, int colour, int layers);
    void Unlock(int cell);

    LevelLoader& model_;
};

}  // namespace crumble
