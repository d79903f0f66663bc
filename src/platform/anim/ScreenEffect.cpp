/*
 * Holds the named values that drive a screen effect and places the effect last in the drawing
 * order. Derived classes declare names first; the public setters and getters then accept only
 * those, and log any other.
 */
#include "platform/anim/ScreenEffect.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"

namespace crumble {

ScreenEffect::ScreenEffect() {
    SkipUpdates();
    SetSortingLayerName(SortingLayers::Name(SortingLayers::UI));
    SetSortingOrder(std::numeric_limits<int>::max());
}

// Lists the names that do exist, floats first, so that a misspelling can be spotted from the log
// alone.
void ScreenEffect::Unknown(const char* kind, std::string_view name) const {
    std::string known;
    for (const auto& [key, value] : floats_) known += (known.empty() ? "" : ", ") + key;
    for (const auto& [key, value] : vectors_) known += (known.empty() ? "" : ", ") + key;
    Log::Error("screen effect on '", this->name(), "' has no ", kind, " '", name, "' (it has ",
               known, ")");
}

void ScreenEffect::SetFloat(std::string_view name, float value) {
    const auto found = floats_.find(name);
    if (found == floats_.end()) {
        Unknown("float", name);
        return;
    }
    found->second = value;
}

// An unknown name reads as 0, which looks like a real value; HasFloat tells the two apart without
// logging.
float ScreenEffect::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    if (found == floats_.end()) {
        Unknown("float", name);
        return 0;
    }
    return found->second;
}

void ScreenEffect::SetVector(std::string_view name, Vector4 value) {
    const auto found = vectors_.find(name);
    if (found == vectors_.end()) {
        Unknown("vector", name);
        return;
    }
    found->second = value;
}

ScreenEffect::Vector4 ScreenEffect::GetVector(std::string_view name) const {
    const auto found = vectors_.find(name);
    if (found == vectors_.end()) {
        Unknown("vector", name);
        return {};
    }
    return found->second;
}

Rect ScreenEffect::ViewportPixels(const Camera& camera, const Renderer& renderer) {
    const Rect r = camera.pixelRect();
    // The camera's rectangle is measured from the bottom and the result from the top. In a
    // renderer 800 high, y 100 with height 200 gives 800 - 300 = 500.
    return {r.x, static_cast<float>(renderer.height()) - (r.y + r.height), r.width, r.height};
}

}  // namespace crumble
