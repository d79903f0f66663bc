#pragma once

#include <optional>
#include <string_view>

namespace crumble {

// The sorting layers, bottom to top. A drawable on a higher layer draws over
// every drawable on a lower one, whatever their orders. Names match without
// regard to case: templates and code write both "Default" and "default".
class SortingLayers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 1;

    // The layer's place from the bottom, or nullopt for a name that is no layer.
    static std::optional<int> Find(std::string_view name);
    static std::string_view Name(int layer);
};

}  // namespace crumble
