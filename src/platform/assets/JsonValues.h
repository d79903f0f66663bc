#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace crumble {

// The shapes template files write values in. Each says what it expected when
// the value has another shape; the caller adds where.
struct JsonValues {
    static Result<bool> Bool(const nlohmann::json& value);
    static Result<int> Int(const nlohmann::json& value);
    static Result<double> Number(const nlohmann::json& value);
    static Result<std::string> String(const nlohmann::json& value);
    // [x, y]
    static Result<Vector2> Vec2(const nlohmann::json& value);
    // [x, y, z], or [x, y] on the z = 0 plane
    static Result<Vector3> Vec3(const nlohmann::json& value);
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels 0..1
    static Result<Color> Colour(const nlohmann::json& value);
};

}  // namespace crumble
