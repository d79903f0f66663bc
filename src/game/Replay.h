#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace crumble {

// One pointer event of a recorded game: the frame it happened in, counted
// from the level's first frame (0), and where, in world units with the board
// at the origin. The line is the one of the file it was read from.
struct ReplayEvent {
    enum class Type { Down, Move, Up };

    int frame = 0;
    Type type = Type::Down;
    Vector2 world;
    int line = 0;

    bool operator==(const ReplayEvent&) const = default;
};

// A recorded game: the seed and the level it was played on, then what the
// player's pointer did. Replayed with the same seed, it plays the same game.
struct Replay {
    std::uint64_t seed = 1;
    int level = 0;          // a level number, or 0 with a level file
    std::string levelFile;  // the level file, when it was not a number
    int headerLine = 1;
    std::vector<ReplayEvent> events;
};

// The replay file's text, one JSON object a line: the header
// {"seed":S,"level":N} (N a number, or the level file as a text), then one
// line a pointer event {"frame":F,"type":"down"|"move"|"up","world":[x,y]}.
class ReplayText {
public:
    static std::string Header(std::uint64_t seed, int level, std::string_view levelFile);
    static std::string Event(const ReplayEvent& event);
    static std::string_view Name(ReplayEvent::Type type);
    // The shortest text that reads back as the same float ("1.25").
    static std::string Number(float value);
    static std::optional<ReplayEvent::Type> TypeNamed(std::string_view name);
};

}  // namespace crumble
