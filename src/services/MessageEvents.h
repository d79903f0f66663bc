#pragma once

#include <string_view>

namespace crumble {

// The names of the notifications sent through MessageCenter.
struct MessageEvents {
    // Every open panel redraws: the player record, the moves or the time have changed.
    static constexpr std::string_view UI_Refresh = "UI_Refresh";
};

}  // namespace crumble
