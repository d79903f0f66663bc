#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/LevelLoadError.h"

namespace crumble {

// Checked access to the per-cell lists: a grid that names a cell the board or
// an earlier grid does not have is a load error, never a read past the end.
class LevelCells {
public:
    template <class T>
    static T& At(std::vector<T>& list, int index, std::string_view what, int columns) {
        Check(list.size(), index, what, columns);
        return list[static_cast<std::size_t>(index)];
    }
    template <class T>
    static const T& At(const std::vector<T>& list, int index, std::string_view what, int columns) {
        Check(list.size(), index, what, columns);
        return list[static_cast<std::size_t>(index)];
    }
    template <class T>
    static bool Has(const std::vector<T>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size();
    }

private:
    static void Check(std::size_t size, int index, std::string_view what, int columns) {
        if (index >= 0 && static_cast<std::size_t>(index) < size) return;
        LevelLoadError error("the cell lies beyond the " + std::string(what) + ", which holds " +
                             std::to_string(size) + " cells");
        error.SetCell(index, columns);
        throw error;
    }
};

}  // namespace crumble
