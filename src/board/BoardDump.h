#pragma once

#include <string>
#include <string_view>

namespace crumble {

class Board;
enum class GameState;

// The board as a JSON text, the engine's black-box probe and the form a bug
// report carries: the level, its size, state, moves, time, score and targets,
// then every cell in index order (row by row from the top) with its tile, its
// piece (null when empty) and its markers. Enumeration values are written by
// name, so a dump reads the same whatever their numbers become.
class BoardDump {
public:
    static std::string Write(Board& board);
    static std::string_view Name(GameState state);
};

}  // namespace crumble
