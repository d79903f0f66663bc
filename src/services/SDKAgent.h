#pragma once

#include <string_view>

namespace crumble {

// The page names the native layer's agent knows (the shop is not one of
// them). Nothing reads them: the game sends nothing to the native layer.
struct SDKAgent {
    static constexpr std::string_view PAGE_GIFT = "gift";
    static constexpr std::string_view PAGE_HOME = "home";
    static constexpr std::string_view PAGE_MAIN = "main";
    static constexpr std::string_view PAGE_PAUSE = "pause";
    static constexpr std::string_view PAGE_EXIT = "exit";
    static constexpr std::string_view PAGE_LOADING = "loading";
    static constexpr std::string_view PAGE_SWITCHIN = "switchin";
    static constexpr std::string_view PAGE_APPOUT = "appout";
    static constexpr std::string_view PAGE_SUCCESS = "success";
    static constexpr std::string_view PAGE_FAIL = "failed";
};

}  // namespace crumble
