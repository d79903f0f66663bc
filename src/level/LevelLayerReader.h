#pragma once

#include "level/ConfigReader.h"

namespace crumble {

class LevelLoader;
struct LevelDocument;

// The layers a level screen file lays over its pieces: conveyor roads, jelly,
// oil, locks, portals, exits, frame bars and time bombs, applied in that order.
class LevelLayerReader {
public:
    LevelLayerReader(LevelLoader& model, const LevelDocument& doc) : model_(model), doc_(doc) {}

    // The timer grid into the model, by rows and in cell-index order.
    void ReadTimer();

    void LoadRoad();
    // The jelly grid with no jelly under a road nor beyond the board; the jelly
    // target tests this list later.
    ConfigReader::Ints ClearJellyOnRoads(ConfigReader::Ints jelly) const;
    void LoadJelly(const ConfigReader::Ints& jelly);
    void LoadOil(const ConfigReader::Ints& oil);
    void LoadLock(const ConfigReader::Ints& lock);
    void LoadFromTo();
    void LoadExit();
    void LoadBar();
    void LoadMatrixTimebomb();

private:
    LevelLoader& model_;
    const LevelDocument& doc_;
};

}  // namespace crumble
