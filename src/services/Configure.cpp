/*
 * Builds the piece tables from arithmetic on kind values and from the path prefixes of the header.
 * Small helpers turn a colour from 1 to 6 into the matching breaker, bomb or fish kind, and a
 * prefix plus a number into a path or skin name. Each table is a function-local static, filled on
 * the first call and returned by const reference from then on. typePrefixDict reads
 * TypeResourcePathDict while it fills, so its first call may build both.
 */
#include "services/Configure.h"

namespace crumble {
namespace {

// Colours run from 1 to this count; the loops subtract 1 where file and skin names start at 0.
constexpr int kColors = 6;

ItemType Kind(int value) {
    return static_cast<ItemType>(value);
}
// Colour c's plain piece is 4c - 2; its column breaker, row breaker and bomb follow.
ItemType ColumnBreakerOf(int color) {
    // For colour 3 this is 4 * 3 - 1 = 11, followed by 12 for its row breaker and 13 for its bomb.
    return Kind(4 * color - 1);
}
ItemType RowBreakerOf(int color) {
    return Kind(4 * color);
}
ItemType BombOf(int color) {
    return Kind(4 * color + 1);
}
ItemType ButterflyOf(int color) {
    // Relies on the six fish kinds having consecutive values: colour 1 adds 0 and colour 6 adds 5.
    return Kind(ItemTypes::Value(ItemType::Butterfly1) + color - 1);
}

std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace

const Configure::KindNames& Configure::dictSpineSymbolSkinName() {
    static const KindNames skins = [] {
        KindNames map;
        map.emplace(ItemType::CookieRainbow, "same");
        for (int c = 1; c <= kColors; ++c) map.emplace(RowBreakerOf(c), Numbered("row", c - 1));
        for (int c = 1; c <= kColors; ++c) map.emplace(ColumnBreakerOf(c), Numbered("col", c - 1));
        for (int c = 1; c <= kColors; ++c) map.emplace(BombOf(c), Numbered("bomb", c - 1));
        return map;
    }();
    return skins;
}

const Configure::KindNames& Configure::TypeResourcePathDict() {
    static const KindNames paths = [] {
        KindNames map;
        for (int c = 1; c <= kColors; ++c) {
            map.emplace(BombOf(c), Numbered(CookieBombBreakerPrefix, c - 1));
        }
        for (int c = 1; c <= kColors; ++c) {
            map.emplace(RowBreakerOf(c), Numbered(CookieRowBreakerPrefix, c - 1));
            map.emplace(ColumnBreakerOf(c), Numbered(CookieColumnBreakerPrefix, c - 1));
        }
        // One fixed entry, the sprite numbered 1: "Textures/symbol/chocolate1".
        map.emplace(ItemType::Chocolate, Numbered(chocolatePrefix, 1));
        // Fish sprites count from 1, unlike their templates ("fish0".."fish5").
        for (int c = 1; c <= kColors; ++c) {
            map.emplace(ButterflyOf(c), Numbered(ButterflySpritePrefix, c));
        }
        return map;
    }();
    return paths;
}

const Configure::KindNames& Configure::typePrefixDict() {
    static const KindNames prefixes = [] {
        KindNames map;
        map.emplace(ItemType::Timebomb, std::string(timebombPrefix));
        map.emplace(ItemType::Chocolate, std::string(chocolatePrefix));
        map.emplace(ItemType::HardStone, std::string(HardStone));
        for (int c = 1; c <= kColors; ++c)
            map.emplace(ButterflyOf(c), std::string(butterflyPrefix));
        // Breakers already end in their colour index: the same full paths as above.
        for (const auto& [kind, path] : TypeResourcePathDict()) {
            // Chocolate and the fish are in that table too, but they have their bare prefixes from
            // above, which emplace would not overwrite in any case.
            if (ItemTypes::IsBreaker(kind)) map.emplace(kind, path);
        }
        return map;
    }();
    return prefixes;
}

const Configure::RatioKinds& Configure::ratioConfigItemTypeDict() {
    // Level names count colours from 0, so "radio_color_2" is Cookie3. The tool names follow no
    // such formula, so the pairs are written out.
    static const RatioKinds kinds = {
        {"radio_color_0", ItemType::Cookie1},
        {"radio_move_stone_1", ItemType::Coconut1Layer},
        {"radio_fruit_12", ItemType::Cat1},
        {"radio_color_1", ItemType::Cookie2},
        {"radio_tool_1", ItemType::Cookie1RowBreaker},
        {"radio_fruit_13", ItemType::Cat2},
        {"radio_color_2", ItemType::Cookie3},
        {"radio_tool_11", ItemType::EggRandom},
        {"radio_color_3", ItemType::Cookie4},
        {"radio_tool_2", ItemType::Cookie1ColumnBreaker},
        {"radio_tool_3", ItemType::None},  // a ratio name that spawns nothing
        {"radio_color_4", ItemType::Cookie5},
        {"radio_tool_4", ItemType::Cookie3BombBreaker},
        {"radio_color_5", ItemType::Cookie6},
    };
    return kinds;
}

const std::vector<ItemType>& Configure::cookieTypeList() {
    static const std::vector<ItemType> kinds = {ItemType::Cookie1, ItemType::Cookie2,
                                                ItemType::Cookie3, ItemType::Cookie4,
                                                ItemType::Cookie5, ItemType::Cookie6};
    return kinds;
}

const std::vector<ItemType>& Configure::butterflyTypeList() {
    static const std::vector<ItemType> kinds = {ItemType::Butterfly1, ItemType::Butterfly2,
                                                ItemType::Butterfly3, ItemType::Butterfly4,
                                                ItemType::Butterfly5, ItemType::Butterfly6};
    return kinds;
}

std::string_view Configure::GetSpineSymbolSkinName(ItemType itemType) {
    const KindNames& skins = dictSpineSymbolSkinName();
    const auto found = skins.find(itemType);
    if (found == skins.end()) return "default";
    // The view points into the static map, which does not change once built, so it stays valid
    // after the return.
    return found->second;
}

}  // namespace crumble
