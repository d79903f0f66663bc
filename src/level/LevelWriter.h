#pragma once

#include <optional>
#include <string>

#include "level/LevelDescription.h"
#include "platform/core/Result.h"

namespace crumble {

// The two texts of one level: the level screen file and, when some cell
// hides a piece, its hidden layer companion.
struct LevelTexts {
    std::string screen;
    std::optional<std::string> hide;

    bool operator==(const LevelTexts&) const = default;
};

// Writes a level description as the canonical level text, so that the same
// level is always the same bytes and loading it gives back the description:
//
// - CR LF after every line; the sections in the order the loader lists them
//   (screen, config, magic_charge_need, help, target, radio, magic_select);
//   a layer the description leaves empty is not written; magic_charge_need
//   always is.
// - One form per grid: map, digit grids, hardstone, factory_symbol and
//   jelly_bear one character per cell; symbol and tool comma rows without a
//   trailing comma; timer comma rows that end with one.
// - Cells named one by one (new, from, exit, bar, help points) as "r,c" with
//   the row counted from the bottom; roads the same with whole numbers.
//
// A description that cannot be written so (a list of the wrong length, a kind
// no code names, a cell off the board) gives a failure that says what and
// where, and logs it.
class LevelWriter {
public:
    static Result<LevelTexts> Write(const LevelDescription& level);
};

}  // namespace crumble
