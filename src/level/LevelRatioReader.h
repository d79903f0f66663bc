#pragma once

#include <string_view>
#include <vector>

namespace crumble {

class LevelLoader;

// The spawn ratios of the [radio] section: how likely new pieces are to be of
// a colour or a special kind. Every name of the list is read, in its order;
// the board decides which ones add pieces.
class LevelRatioReader {
public:
    // The 38 names, in the order they are read.
    static const std::vector<std::string_view>& RatioNames();

    // Values of 1 or more are kept by name; a value that is no integer is a
    // LevelLoadError, and the names read before it stay.
    static void LoadRatio(LevelLoader& model, std::string_view allText,
                          const std::vector<std::string_view>& ratioNames);
};

}  // namespace crumble
