/*
 * Turns the text of the preload list into names and asset kinds. Parse cuts the text line by line,
 * drops the lines IsPreloaded rejects, and has KindOf classify the rest.
 */
#include "ui/menus/ResFileList.h"

#include <array>

namespace crumble {

namespace {

// Compared as plain prefixes: only "Sound/" demands the slash, so "FXPack/a.png" counts as well.
constexpr std::array<std::string_view, 5> kPreloadedPrefixes = {"Effects", "Sound/", "FX",
                                                                "Prefabs", "Textures"};

}  // namespace

bool ResFileList::IsPreloaded(std::string_view line) {
    for (const std::string_view prefix : kPreloadedPrefixes) {
        if (line.starts_with(prefix)) return true;
    }
    return false;
}

ResFileList::Kind ResFileList::KindOf(std::string_view extension) {
    // Besides the phone's formats, the files this game ships: sounds in WAV,
    // pictures in SVG.
    if (extension == ".mp3" || extension == ".ogg" || extension == ".wav") return Kind::AudioClip;
    if (extension == ".controller") return Kind::AnimatorController;
    if (extension == ".png" || extension == ".svg") return Kind::Sprite;
    if (extension == ".txt") return Kind::Text;
    // The fallback for any other extension, including none; matching is case-sensitive, so ".PNG"
    // lands here.
    return Kind::ObjectTemplate;
}

std::vector<ResFileList::Entry> ResFileList::Parse(std::string_view text) {
    std::vector<Entry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            text.remove_prefix(end + 1);
            if (line.ends_with('\r')) line.remove_suffix(1);
        }
        if (!IsPreloaded(line)) continue;
        // Kind and name use different dots: "Textures/a.b.png" is a Sprite by its last one, but is
        // named "Textures/a" by its first.
        const std::size_t lastDot = line.rfind('.');
        const std::string_view extension =
            lastDot == std::string_view::npos ? std::string_view{} : line.substr(lastDot);
        entries.push_back({std::string(line.substr(0, line.find('.'))), KindOf(extension)});
    }
    return entries;
}

}  // namespace crumble
