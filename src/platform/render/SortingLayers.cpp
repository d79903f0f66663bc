/*
 * Turns layer names into indices and back through one table, so a name's position is its layer
 * number and must agree with the constants in the header.
 */
#include "platform/render/SortingLayers.h"

#include <array>
#include <cctype>

namespace crumble {
namespace {

constexpr std::array<std::string_view, 2> kNames = {"Default", "UI"};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because tolower is undefined for negative values, which a plain char
        // above 127 may be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<int> SortingLayers::Find(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (SameName(kNames[i], name)) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string_view SortingLayers::Name(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNames.size())) return "";
    return kNames[static_cast<std::size_t>(layer)];
}

}  // namespace crumble
