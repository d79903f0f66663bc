#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

namespace crumble {

class GameObject;

// Where an animation's curves land in one object tree: each curve's child
// path is looked up once and kept (looked up again if that child goes), and a
// path that leads nowhere is logged once, naming the animated object, the
// clip and the path, and then skipped.
class ClipTargets {
public:
    ClipTargets() = default;
    // A copy belongs to another tree: it finds its own targets.
    ClipTargets(const ClipTargets&) {}
    ClipTargets& operator=(const ClipTargets&) {
        found_.clear();
        return *this;
    }

    // The whole clip at a time of the clip (see AnimationClip::SampleTime).
    void Apply(GameObject& root, const AnimationClip& clip, Ticks clipTime);
    void Write(GameObject& root, const AnimationClip& clip, const AnimationClip::Curve& curve,
               const AnimationClip::Value& value);
    // The value the curve's property has now; false when it has no target.
    bool Read(GameObject& root, const AnimationClip& clip, const AnimationClip::Curve& curve,
              AnimationClip::Value& out);

    // Between two values of one curve: numbers in a straight line, stepped
    // properties switching over halfway.
    static AnimationClip::Value Blend(const AnimationClip::Curve& curve,
                                      const AnimationClip::Value& from,
                                      const AnimationClip::Value& to, float weight);

private:
    GameObject* Find(GameObject& root, const AnimationClip& clip, const std::string& path);

    std::map<std::string, Ref<GameObject>> found_;
    std::set<std::string> warned_;  // "clip/path" already reported
};

}  // namespace crumble
