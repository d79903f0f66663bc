#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

namespace crumble {

class ColorTweenable;
class Component;
class GameObject;

// Where an animation's curves land in one object tree: each curve's child
// path is looked up once and kept (looked up again if that child goes), and a
// path that leads nowhere is logged once, naming the animated object, the
// clip and the path, and then skipped. Each curve of a clip keeps what it
// found (the object and its colour target), so a frame's writes go straight
// to their targets; the clips are the controller's, which outlives these.
class ClipTargets {
public:
    ClipTargets() = default;
    // A copy belongs to another tree: it finds its own targets.
    ClipTargets(const ClipTargets&) {}
    ClipTargets& operator=(const ClipTargets&) {
        found_.clear();
        bound_.clear();
        loose_ = Binding{};
        lastClip_ = nullptr;
        lastBindings_ = nullptr;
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
    // What one curve writes to, once found. A curve of the animated object
    // itself needs no handle: that object is the root every call names.
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> colourOwner;  // the first component of the object that takes a colour
        ColorTweenable* colour = nullptr;
        bool root = false;
    };
    struct Bound {
        GameObject* object = nullptr;
        Binding* binding = nullptr;  // set for every curve that writes a colour
    };

    GameObject* Find(GameObject& root, const AnimationClip& clip, const std::string& path);
    // The curve's object, from its binding while that object lives; none when it has no target.
    Bound Bind(GameObject& root, const AnimationClip& clip, const AnimationClip::Curve& curve);
    static ColorTweenable* ColourOf(GameObject& object, Binding& binding);

    std::map<std::string, Ref<GameObject>> found_;
    std::unordered_map<const AnimationClip*, std::vector<Binding>> bound_;
    Binding loose_;
    // The clip written last and its bindings (the map's entries stay put).
    const AnimationClip* lastClip_ = nullptr;
    std::vector<Binding>* lastBindings_ = nullptr;
    std::set<std::string> warned_;  // "clip/path" already reported
};

}  // namespace crumble
