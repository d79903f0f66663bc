#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/LevelDescription.h"

namespace crumble {

// The codes the symbol and tool grids write for a description's pieces and
// tools: the other direction of PieceCodes.
class LevelCodeWriter {
public:
    // The symbol code of a piece; nothing for a kind no code names. The hidden
    // layer writes chocolate without its layers.
    static std::optional<std::string> SymbolCode(const LevelDescription::Piece& piece, bool hidden);
    static std::string_view ToolCode(LevelDescription::Tool tool);
    // How a failure names the kind: "Cookie3RowBreaker", or its number.
    static std::string KindName(ItemType kind);
};

}  // namespace crumble
