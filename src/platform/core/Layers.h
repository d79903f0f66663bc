#pragma once

#include <cstdint>
#include <string_view>

namespace crumble {

// Render layers by name. Every object sits on one; each camera draws the layers
// in its culling mask.
struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int UI2 = 8;
    static constexpr int FX = 9;

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name) {
        if (name == "Default") return Default;
        if (name == "UI") return UI;
        if (name == "UI2") return UI2;
        if (name == "FX") return FX;
        return -1;
    }
    static std::string_view LayerToName(int layer) {
        switch (layer) {
            case Default:
                return "Default";
            case UI:
                return "UI";
            case UI2:
                return "UI2";
            case FX:
                return "FX";
            default:
                return "";
        }
    }
    static constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
    static constexpr std::uint32_t kEverything = 0xffffffffu;
};

}  // namespace crumble
