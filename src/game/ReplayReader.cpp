/*
 * Parses a recorded game's text line by line into a Replay, stopping at the first line it refuses,
 * and in a separate step tests the points against a board's size. The first line that is not blank
 * must be the header; later ones are events, whose frames may not go back. A failure is returned
 * as a result whose message starts with the caller's name for the source and a line number, and no
 * partly read Replay comes with it.
 */
#include "game/ReplayReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/JsonDocument.h"

namespace crumble {
namespace {

using Json = nlohmann::json;

// One line of the file, with its number for the error messages.
struct Line {
    std::string_view text;
    int number = 0;
};

std::string At(std::string_view where, int line) {
    return std::string(where) + " line " + std::to_string(line) + ": ";
}

// Blank lines (a last line end, a line end of another system) hold nothing.
bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

Result<Json> ParseLine(const Line& line, std::string_view where) {
    Result<Json> value = JsonDocument::Parse(line.text);
    // The place is put in front here, whereas ReadHeader and ReadEvent return bare messages and
    // leave that to Read; doing both would name the line twice.
    if (!value) return Result<Json>::Failure(At(where, line.number) + value.error());
    if (!value->is_object()) {
        return Result<Json>::Failure(At(where, line.number) + "not a JSON object but " +
                                     JsonDocument::KindOf(*value));
    }
    return value;
}

Status ReadHeader(const Json& header, Replay& replay) {
    const auto seed = header.find("seed");
    // The JSON library keeps a parsed integer without a minus sign as unsigned, so this one test
    // refuses -1, 1.5 and 7.0 alike.
    if (seed == header.end() || !seed->is_number_unsigned()) {
        return Status::Failure("the header needs a whole-number \"seed\" from 0 up");
    }
    replay.seed = seed->get<std::uint64_t>();
    const auto level = header.find("level");
    // Compared as 64 bits before the narrowing to int, so 4294967297 is refused rather than turned
    // into 1. A 0 is refused too, since in a Replay level 0 goes with a level file.
    if (level != header.end() && level->is_number_unsigned() && level->get<std::uint64_t>() >= 1 &&
        level->get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        replay.level = level->get<int>();
        return {};
    }
    if (level != header.end() && level->is_string() &&
        !level->get_ref<const std::string&>().empty()) {
        replay.levelFile = level->get<std::string>();
        return {};
    }
    return Status::Failure("the header needs a \"level\": a number from 1 up or a level file");
}

Result<ReplayEvent> ReadEvent(const Json& line, int number) {
    ReplayEvent event;
    event.line = number;
    const auto frame = line.find("frame");
    if (frame == line.end() || !frame->is_number_unsigned() ||
        frame->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return Result<ReplayEvent>::Failure("an event needs a whole-number \"frame\" from 0 up");
    }
    event.frame = frame->get<int>();
    const auto type = line.find("type");
    if (type == line.end() || !type->is_string()) {
        return Result<ReplayEvent>::Failure(
            "an event needs a \"type\": \"down\", \"move\" or \"up\"");
    }
    const auto named = ReplayText::TypeNamed(type->get_ref<const std::string&>());
    if (!named) {
        return Result<ReplayEvent>::Failure("unknown event type " +
                                            Log::Quote(type->get_ref<const std::string&>()));
    }
    event.type = *named;
    const auto world = line.find("world");
    if (world == line.end() || !world->is_array() || world->size() != 2 ||
        !(*world)[0].is_number() || !(*world)[1].is_number()) {
        return Result<ReplayEvent>::Failure("an event needs \"world\": [x, y], two numbers");
    }
    const double x = (*world)[0].get<double>();
    const double y = (*world)[1].get<double>();
    constexpr double kLargest = std::numeric_limits<float>::max();
    // A NaN passes both comparisons with kLargest, so isfinite is needed beside them. The range is
    // tested while the values are still doubles, because converting one beyond float's range, such
    // as 1e39, is undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kLargest ||
        std::fabs(y) > kLargest) {
        return Result<ReplayEvent>::Failure("the world position is not a finite point");
    }
    event.world = {static_cast<float>(x), static_cast<float>(y)};
    return event;
}

}  // namespace

Result<Replay> ReplayReader::Read(std::string_view text, std::string_view where) {
    Replay replay;
    bool headerRead = false;
    int number = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        // With no line feed left, find gives npos and min turns it into the text's end, so an
        // unfinished last line is still read. In 8 characters with line feeds at 3 and 4, the
        // lines are 0 to 2, an empty one, and 5 to 7; begin then becomes 9 and the loop ends.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const Line line{text.substr(begin, end - begin), ++number};
        begin = end + 1;
        // Skipped only after the number was raised, so the numbers in messages still match the
        // file.
        if (Blank(line.text)) continue;
        Result<Json> value = ParseLine(line, where);
        if (!value) return Result<Replay>::Failure(value.error());
        if (!headerRead) {
            if (const Status header = ReadHeader(*value, replay); !header) {
                return Result<Replay>::Failure(At(where, line.number) + header.error());
            }
            replay.headerLine = line.number;
            headerRead = true;
            continue;
        }
        Result<ReplayEvent> event = ReadEvent(*value, line.number);
        if (!event) return Result<Replay>::Failure(At(where, line.number) + event.error());
        // Equal frames pass, so a press and a release within one frame keep their order from the
        // file.
        if (!replay.events.empty() && event->frame < replay.events.back().frame) {
            return Result<Replay>::Failure(
                At(where, line.number) + "frame " + std::to_string(event->frame) +
                " comes after frame " + std::to_string(replay.events.back().frame) + " of line " +
                std::to_string(replay.events.back().line) + ": frames must not go back");
        }
        replay.events.push_back(*event);
    }
    if (!headerRead) {
        return Result<Replay>::Failure(At(where, 1) + "no header {\"seed\":S,\"level\":N}");
    }
    return replay;
}

bool ReplayReader::OnBoard(Vector2 world, BoardExtent board) {
    const float halfWidth = static_cast<float>(board.columns) * board.nodeSize / 2;
    const float halfHeight = static_cast<float>(board.rows) * board.nodeSize / 2;
    // The board is centred on the origin, so half its size bounds each side, edges included: 9
    // columns of size 1 reach from -4.5 to 4.5.
    return std::fabs(world.x) <= halfWidth && std::fabs(world.y) <= halfHeight;
}

Status ReplayReader::CheckOnBoard(const Replay& replay, BoardExtent board, std::string_view where) {
    for (const ReplayEvent& event : replay.events) {
        if (OnBoard(event.world, board)) continue;
        return Status::Failure(
            At(where, event.line) + "the point (" + ReplayText::Number(event.world.x) + ", " +
            ReplayText::Number(event.world.y) + ") is off the board of " +
            std::to_string(board.rows) + " x " + std::to_string(board.columns) + " cells");
    }
    return {};
}

}  // namespace crumble
