/*
 * Collects generated files as pairs of path and text in call order. A picture is turned into text
 * at once, so later changes to its Svg are not stored.
 */
#include "tools/artgen/ArtSet.h"

#include "tools/artgen/Svg.h"

namespace crumble::art {

void ArtSet::Picture(const std::string& path, const Svg& svg) {
    files_.push_back({path + ".svg", svg.Text()});
}

void ArtSet::Pivot(const std::string& path, double x, double y) {
    files_.push_back({path + ".svg.meta.json",
                      "{ \"pivot\": [" + Svg::Num(x, 4) + ", " + Svg::Num(y, 4) + "] }\n"});
}

void ArtSet::Data(const std::string& file, std::string text) {
    files_.push_back({file, std::move(text)});
}

}  // namespace crumble::art
