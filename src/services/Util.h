#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace crumble {

class GameObject;
class RectTransform;

// Small helpers shared across the game.
class Util {
public:
    // A missing list counts as empty.
    template <class List>
    static bool IsNullOrEmpty(List* list) {
        return list == nullptr || list->empty();
    }
    template <class List>
    static bool IsNullOrEmpty(const List& list) {
        return list.empty();
    }

    // The whole text is an optional sign, digits, at most one point, digits.
    // Every part is optional, so "", "+" and "." pass: a caller that turns a
    // character into a number tests it with IsDigit instead.
    static bool IsNumeric(std::string_view text);
    // '0' to '9' and nothing else.
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The centre of a rectangle from its world corners in the order
    // bottom-left, top-left, top-right, bottom-right.
    static constexpr Vector3 GetCenterByWorldCorners(const std::array<Vector3, 4>& corners) {
        return corners[0] + (corners[1] - corners[0]) / 2 + (corners[2] - corners[1]) / 2;
    }
    // The world-space centre of an interface element's rectangle. An object
    // without a RectTransform is logged and gives its plain world position.
    static Vector3 GetUIItemPosition(RectTransform& element);
    static Vector3 GetUIItemPosition(GameObject& element);

    // Puts the object and its whole tree on a render layer, each child's
    // subtree before the next child. A layer outside 0..31 (such as the -1 of
    // an unknown layer name) is logged and changes nothing.
    static void SetLayerRecursively(GameObject& object, int layer);

    // Whether any list among the map's values holds this very cell. Works
    // for any map whose entries are pairs of a key and a list of cells.
    template <class Map, class Cell>
    static bool ContainInAllValues(const Map& map, const Cell& target) {
        return std::any_of(map.begin(), map.end(), [&](const auto& entry) {
            return std::find(entry.second.begin(), entry.second.end(), target) !=
                   entry.second.end();
        });
    }

    // A random integer in [min, max) from the game's engine; min when max <= min.
    static int GetRandomInt(int min, int max);

    // `count` elements of the list at distinct random places, in the order
    // drawn; the whole list when it is shorter than that, none for count <= 0.
    template <class T>
    static std::vector<T> CreateRandomList(const std::vector<T>& list, int count) {
        if (static_cast<int>(list.size()) < count) return list;
        std::vector<T> picked;
        for (const int index : RandomDistinctIndices(static_cast<int>(list.size()), count))
            picked.push_back(list[static_cast<std::size_t>(index)]);
        return picked;
    }

private:
    // `count` distinct indices below `size` (count <= size), drawn one by one;
    // a place drawn already is drawn again. Tracking places rather than values
    // keeps a list with repeated elements from drawing forever.
    static std::vector<int> RandomDistinctIndices(int size, int count);
};

}  // namespace crumble
