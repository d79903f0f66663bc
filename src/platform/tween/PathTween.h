#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/TweenCore.h"

namespace crumble {

class Transform;

// How a path runs between its points: straight segments, or a smooth
// Catmull-Rom curve that passes through every point.
enum class PathType { Linear, CatmullRom };

// Moves a transform's world position from where it stands when the tween
// starts through each point in turn. Progress is measured along the way, so
// the object keeps an even speed (before easing) whatever the gaps between
// points, and speed-based timing divides the length of the whole way.
class PathTween : public TweenCore {
public:
    PathTween(Transform& target, std::vector<Vector3> points, PathType type);

    static constexpr int kCurveSamples = 16;  // per segment of a smooth path

protected:
    void Begin() override;
    void Apply(int loop, double eased, bool callbacks) override;
    float Distance() const override { return length_; }

private:
    void BuildCurve(const std::vector<Vector3>& nodes);
    Vector3 At(float distance) const;

    Transform* transform_;  // used only while the target lives
    std::vector<Vector3> points_;
    PathType type_;
    std::vector<Vector3> samples_;  // the way as a polyline, from the start
    std::vector<float> reach_;      // distance along the way at each sample
    float length_ = 0;
};

}  // namespace crumble
