#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crumble {

// The start screen's preload list: one resource file a line, its path from
// the resource root with the file's extension. Only the lines under the five
// preloaded folders count; the extension says what kind of asset to ask for.
class ResFileList {
public:
    static constexpr std::string_view kResourceName = "ResFileList";

    enum class Kind { AudioClip, AnimatorController, Sprite, Text, ObjectTemplate };

    struct Entry {
        std::string name;  // the path up to its first "."
        Kind kind = Kind::ObjectTemplate;
        bool operator==(const Entry&) const = default;
    };

    // Line feeds separate the lines; a carriage return before one is dropped.
    static std::vector<Entry> Parse(std::string_view text);
    static bool IsPreloaded(std::string_view line);
    static Kind KindOf(std::string_view extension);
};

}  // namespace crumble
