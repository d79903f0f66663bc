#pragma once

#include "platform/core/Math.h"

namespace crumble {

// The arithmetic a value tween needs, for each kind of value it drives. The
// ends are exact: at 0 the start comes back bit for bit, at 1 the end.
namespace tween_values {

inline float Interpolate(float a, float b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return a + (b - a) * t;
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t), Interpolate(a.z, b.z, t)};
}
inline Color Interpolate(Color a, Color b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t),
            Interpolate(a.a, b.a, t)};
}

// a moved on by k times the way from a to b: where loop k of an incremental tween starts.
inline float Shift(float a, float b, int k) {
    return a + (b - a) * static_cast<float>(k);
}
inline Vector3 Shift(Vector3 a, Vector3 b, int k) {
    return {Shift(a.x, b.x, k), Shift(a.y, b.y, k), Shift(a.z, b.z, k)};
}
inline Color Shift(Color a, Color b, int k) {
    return {Shift(a.r, b.r, k), Shift(a.g, b.g, k), Shift(a.b, b.b, k), Shift(a.a, b.a, k)};
}

inline float Distance(float a, float b) {
    return b > a ? b - a : a - b;
}
inline float Distance(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}
inline float Distance(Color a, Color b) {
    const Vector3 rgb = Vector3(b.r - a.r, b.g - a.g, b.b - a.b);
    const float alpha = b.a - a.a;
    return std::sqrt(rgb.x * rgb.x + rgb.y * rgb.y + rgb.z * rgb.z + alpha * alpha);
}

}  // namespace tween_values
}  // namespace crumble
