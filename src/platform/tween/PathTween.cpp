/*
 * Moves a transform along a polyline at even speed. Begin turns the points into samples_, with
 * reach_ holding the running distance at each one and length_ the total. Apply scales eased
 * progress by length_, and At looks that distance up in reach_ and interpolates between two
 * samples. Begin must therefore run before Apply or Distance is of use.
 */
#include "platform/tween/PathTween.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/tween/TweenValues.h"

namespace crumble {
namespace {

// The uniform Catmull-Rom segment from b to c, with a and d as its neighbours.
Vector3 CatmullRom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // At t = 0 this reduces to b and at t = 1 to c, so neighbouring segments join.
    return (b * 2.0f + (c - a) * t + (a * 2.0f - b * 5.0f + c * 4.0f - d) * t2 +
            (b * 3.0f - a - c * 3.0f + d) * t3) *
           0.5f;
}

}  // namespace

PathTween::PathTween(Transform& target, std::vector<Vector3> points, PathType type)
    : TweenCore(TweenTarget(target)),
      transform_(&target),
      points_(std::move(points)),
      type_(type) {}

void PathTween::Begin() {
    // The present position is always the first node, so there is at least one sample even with no
    // points.
    std::vector<Vector3> nodes;
    nodes.reserve(points_.size() + 1);
    nodes.push_back(transform_->position());
    nodes.insert(nodes.end(), points_.begin(), points_.end());
    // Two nodes have no bend to smooth, so they stay a straight line.
    if (type_ == PathType::CatmullRom && nodes.size() > 2) {
        BuildCurve(nodes);
    } else {
        samples_ = std::move(nodes);
    }
    reach_.assign(samples_.size(), 0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        reach_[i] = reach_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
    }
    length_ = reach_.back();
}

void PathTween::BuildCurve(const std::vector<Vector3>& nodes) {
    // Needs two nodes or more, since both mirrored neighbours look one node inwards.
    const std::size_t last = nodes.size() - 1;
    // Mirrored end neighbours keep the curve heading straight out of its ends.
    const Vector3 before = nodes[0] * 2.0f - nodes[1];
    const Vector3 after = nodes[last] * 2.0f - nodes[last - 1];
    samples_.clear();
    samples_.push_back(nodes[0]);
    for (std::size_t i = 0; i < last; ++i) {
        const Vector3 a = i == 0 ? before : nodes[i - 1];
        const Vector3 d = i + 1 == last ? after : nodes[i + 2];
        // Starts at 1 because sample 0 is the previous segment's end. Three nodes give 1 + 2 x 16
        // = 33 samples.
        for (int s = 1; s < kCurveSamples; ++s) {
            const float t = static_cast<float>(s) / kCurveSamples;
            samples_.push_back(CatmullRom(a, nodes[i], nodes[i + 1], d, t));
        }
        samples_.push_back(nodes[i + 1]);  // the curve passes exactly through each point
    }
}

Vector3 PathTween::At(float distance) const {
    if (distance <= 0 || samples_.size() == 1) return samples_.front();
    if (distance >= length_) return samples_.back();
    // Finds the first sample beyond the distance, which skips repeated points. With reach_ {0, 3,
    // 7} and distance 5, i is 2 and t is (5 - 3) / 4 = 0.5. The early returns above guarantee that
    // i is neither 0 nor past the end.
    const auto it = std::upper_bound(reach_.begin(), reach_.end(), distance);
    const auto i = static_cast<std::size_t>(it - reach_.begin());
    const float span = reach_[i] - reach_[i - 1];
    const float t = span > 0 ? (distance - reach_[i - 1]) / span : 1.0f;
    return tween_values::Interpolate(samples_[i - 1], samples_[i], t);
}

void PathTween::Apply(int, double progress, bool) {
    const auto eased = static_cast<float>(progress);
    // Eased values outside [0, 1] stop at the ends of the path, so an overshooting ease does not
    // leave it.
    if (eased >= 1) {
        transform_->SetPosition(samples_.back());
        return;
    }
    if (eased <= 0) {
        transform_->SetPosition(samples_.front());
        return;
    }
    transform_->SetPosition(At(eased * length_));
}

}  // namespace crumble
