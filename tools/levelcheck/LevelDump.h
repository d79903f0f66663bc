#pragma once

#include <nlohmann/json.hpp>

#include "level/LevelLoader.h"

namespace crumble {

// What the loader made of a level, as JSON for designers: every public field
// of the model under its own name, enumerations by their value names, lists
// in cell-index order, maps in insertion order (objects when the keys are
// texts, [key, value] pairs when they are cells). Two dumps compare field by
// field.
class LevelDump {
public:
    using Json = nlohmann::ordered_json;

    static Json ToJson(const LevelLoader& model);

private:
    static void Rules(const LevelLoader& model, Json& out);
    static void Layers(const LevelLoader& model, Json& out);
    static void CellLists(const LevelLoader& model, Json& out);
    static void Targets(const LevelLoader& model, Json& out);
    static void Tutorial(const LevelLoader& model, Json& out);
};

}  // namespace crumble
