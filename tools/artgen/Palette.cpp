/*
 * Blends "#RRGGBB" colour strings channel by channel; lightening and darkening are blends towards
 * white and black.
 */
#include "tools/artgen/Palette.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace crumble::art::colour {
namespace {

int Channel(const std::string& c, int index) {
    return static_cast<int>(std::strtol(c.substr(1 + 2 * index, 2).c_str(), nullptr, 16));
}

}  // namespace

std::string Mix(const std::string& a, const std::string& b, double t) {
    // Holds exactly "#", six digits and the terminator, so t must stay within 0 to 1. Halfway from
    // 00 to FF is 127.5, which rounds to 80.
    char text[8];
    int mixed[3];
    for (int k = 0; k < 3; ++k) {
        mixed[k] =
            static_cast<int>(std::lround(Channel(a, k) + (Channel(b, k) - Channel(a, k)) * t));
    }
    std::snprintf(text, sizeof text, "#%02X%02X%02X", mixed[0], mixed[1], mixed[2]);
    return text;
}

std::string Lighter(const std::string& c, double t) {
    return Mix(c, kWhite, t);
}

std::string Darker(const std::string& c, double t) {
    return Mix(c, "#000000", t);
}

}  // namespace crumble::art::colour
