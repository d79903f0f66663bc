#pragma once

#include <string_view>

namespace crumble::Tessaroon {

// The names of the game's pages as the native layer knows them, the shop's
// included. Nothing reads them: the game sends nothing to the native layer.
struct PageType {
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
    static constexpr std::string_view PAGE_SHOP = "shop";
};

}  // namespace crumble::Tessaroon
