#pragma once

#include <string_view>

#include "services/SDKAgent.h"

namespace crumble::Tessaroon {

// The names of the game's pages as the native layer knows them: the agent's
// ten and the shop. Nothing reads them: the game sends nothing to the native layer.
struct PageType : SDKAgent {
    static constexpr std::string_view PAGE_SHOP = "shop";
};

}  // namespace crumble::Tessaroon
