#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace crumble {

class Camera;
class Renderer;

// A full-screen image effect: a drawable that reworks what its camera has
// drawn so far, driven by named values as a shader would be ("_waveWidth").
// Each effect declares its values with their defaults; setting or reading a
// name it does not have is logged and changes nothing, since a misspelt name
// would otherwise leave the effect silently wrong.
//
// An effect draws at its place in the sorting order like any drawable, over
// everything its camera drew before it: by default at the top sorting layer
// with the highest order, so after the rest of the camera's picture.
class ScreenEffect : public Drawable {
public:
    using Vector4 = std::array<float, 4>;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return floats_.contains(name); }
    bool HasVector(std::string_view name) const { return vectors_.contains(name); }

protected:
    ScreenEffect();
    ScreenEffect(const ScreenEffect& other) = default;

    void DeclareFloat(std::string name, float value) { floats_[std::move(name)] = value; }
    void DeclareVector(std::string name, Vector4 value) { vectors_[std::move(name)] = value; }
    // A declared value, without the checks (for the effect's own drawing).
    float Float(std::string_view name) const { return floats_.find(name)->second; }
    Vector4 Vector(std::string_view name) const { return vectors_.find(name)->second; }

    // The camera's viewport in renderer pixels, from the top-left.
    static Rect ViewportPixels(const Camera& camera, const Renderer& renderer);

private:
    void Unknown(const char* kind, std::string_view name) const;

    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace crumble
