#pragma once

#include <nlohmann/json.hpp>

#include "level/LevelLoader.h"

namespace crumble {

// What the loader made of a level, as JSON for designers: the test switch,
// then every public field of the model under its own name in the order the
// model declares them, then the road flags and the bear grid the model keeps
// to itself. Enumerations by their value names, lists
// in cell-index order, maps in insertion order (objects when the keys are
// texts, [key, value] pairs when they are cells). Two dumps compare field by
// field. A bear record's nodes read as null until the board is built, then as
// the number of cells the bear covers; its view as null, then the object's name.
class LevelDump {
public:
    using Json = nlohmann::ordered_json;

    static Json ToJson(const LevelLoader& model);

private:
    static void Board(const LevelLoader& model, Json& out);
    static void Layers(const LevelLoader& model, Json& out);
    static void CellLists(const LevelLoader& model, Json& out);
    static void Rules(const LevelLoader& model, Json& out);
    static void Tutorial(const LevelLoader& model, Json& out);
};

}  // namespace crumble
