/*
 * Writes the curves of a clip into an object tree and reads the present values back. Apply works
 * out a value for each curve and hands it to Write, which asks Bind for the target and then sets
 * the transform, colour, sprite or active flag. Bind keeps one binding for each curve, listed by
 * clip and curve index, and falls back on Find, whose path cache is shared between clips. Read
 * goes through Find alone and leaves the bindings untouched. Blend mixes two values and touches no
 * object.
 */
#include "platform/anim/ClipTargets.h"

#include <functional>

#include "platform/anim/SkeletonSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/ColorTweenable.h"

namespace crumble {
namespace {

using Property = AnimationClip::Property;
using Value = AnimationClip::Value;

// Takes the first match in component order, as ColourOf does, so Read reports the colour of the
// component that Write changes. Nothing is cached here.
ColorTweenable* ColourTarget(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* target = component->As<ColorTweenable>()) return target;
    }
    return nullptr;
}

Color ToColor(const Value& value) {
    return {value.numbers[0], value.numbers[1], value.numbers[2], value.numbers[3]};
}

// A curve of two numbers leaves z alone: now (1, 2, 5) with value (7, 8) and size 2 gives (7, 8,
// 5), while size 3 takes z from the value.
Vector3 Merge(Vector3 now, const Value& value, int size) {
    return {value.numbers[0], value.numbers[1], size > 2 ? value.numbers[2] : now.z};
}

// A SpriteRenderer wins over a SkeletonSlot when an object has both; with neither, nothing is
// written. ReadSprite keeps the same order, so both deal with the same component.
void WriteSprite(GameObject& object, const std::shared_ptr<Sprite>& sprite) {
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    } else if (auto* slot = object.GetComponent<SkeletonSlot>()) {
        slot->SetSprite(sprite);
    }
}

std::shared_ptr<Sprite> ReadSprite(const GameObject& object) {
    if (const auto* renderer = object.GetComponent<SpriteRenderer>()) return renderer->sprite();
    if (const auto* slot = object.GetComponent<SkeletonSlot>()) return slot->sprite();
    return nullptr;
}

}  // namespace

// The cache is keyed by path and does not record the root, so one ClipTargets must serve one root:
// with another root it would still hand out the first one's child.
GameObject* ClipTargets::Find(GameObject& root, const AnimationClip& clip,
                              const std::string& path) {
    if (path.empty()) return &root;
    // An entry whose object has gone tests false, so the path is searched again and the entry
    // overwritten below.
    if (const auto known = found_.find(path); known != found_.end() && known->second) {
        return known->second.get();
    }
    Transform* child = root.transform().Find(path);
    if (!child) {
        // insert reports true only the first time, which limits the log to one line for a clip and
        // path. The miss itself is not cached, so a child added later is found on the next call.
        if (warned_.insert(clip.name() + "/" + path).second) {
            Log::Warning("animation on '", root.name(), "': clip '", clip.name(), "' animates '",
                         path, "', which is not a child of it; that curve is skipped");
        }
        return nullptr;
    }
    found_[path] = &child->gameObject();
    return &child->gameObject();
}

ClipTargets::Bound ClipTargets::Bind(GameObject& root, const AnimationClip& clip,
                                     const AnimationClip::Curve& curve) {
    const std::vector<AnimationClip::Curve>& curves = clip.curves();
    // std::less gives a total order even for pointers into unrelated arrays, where the built-in <
    // promises none; the curve may come from anywhere.
    const std::less<const AnimationClip::Curve*> before;
    if (curves.empty() || before(&curve, curves.data()) ||
        !before(&curve, curves.data() + curves.size())) {
        // Not one of the clip's own curves: found afresh each time.
        loose_ = Binding{Find(root, clip, curve.path), nullptr, nullptr};
        // loose_ is shared by all such curves, so the returned binding holds only until the next
        // one is bound.
        return loose_.object ? Bound{loose_.object.get(), &loose_} : Bound{};
    }
    // The animated object's own position, scale, rotation, picture and flag
    // keep nothing to find: only a colour keeps its target in the binding.
    const bool colour = curve.property == Property::Color || curve.property == Property::Alpha;
    // The null binding is fine here, since Write uses the binding only for Color and Alpha.
    if (curve.path.empty() && !colour) return {&root, nullptr};
    // The range check above makes this subtraction valid: the curve lies inside the array.
    const auto index = static_cast<std::size_t>(&curve - curves.data());
    // Curves of one clip tend to be written in a row, so remembering the last clip saves a map
    // lookup for each of them.
    if (&clip != lastClip_) {
        lastClip_ = &clip;
        lastBindings_ = &bound_[&clip];
    }
    std::vector<Binding>& bindings = *lastBindings_;
    // On first use the list is empty and gets one blank binding per curve. If the number of curves
    // has changed, all of them start over, as the old indices may no longer fit.
    if (bindings.size() != curves.size()) bindings.assign(curves.size(), Binding{});
    Binding& binding = bindings[index];
    // Tested before the object handle, because a binding for the root carries only this flag and
    // its handle stays null.
    if (binding.root) return {&root, &binding};
    if (GameObject* object = binding.object.get()) return {object, &binding};
    if (curve.path.empty()) {
        binding = Binding{nullptr, nullptr, nullptr, true};
        return {&root, &binding};
    }
    GameObject* object = Find(root, clip, curve.path);
    // The binding keeps no live object, so the next call searches again.
    if (!object) return {};
    // Replacing the whole binding also drops the colour target of an object that has gone, so
    // ColourOf searches the new one.
    binding = Binding{object, nullptr, nullptr};
    return {object, &binding};
}

// Components are only ever added after the others, so the first one that
// takes a colour stays the first while it lives; none found is asked again.
ColorTweenable* ClipTargets::ColourOf(GameObject& object, Binding& binding) {
    // colour is a plain pointer into the component that colourOwner tracks. It may be used only
    // while that handle is alive, which is why the two are set together.
    if (binding.colourOwner) return binding.colour;
    for (const auto& component : object.components()) {
        if (auto* target = component->As<ColorTweenable>()) {
            binding.colourOwner = component.get();
            binding.colour = target;
            return target;
        }
    }
    return nullptr;
}

void ClipTargets::Apply(GameObject& root, const AnimationClip& clip, Ticks clipTime) {
    for (const AnimationClip::Curve& curve : clip.curves()) {
        // A single pose, or a curve played to its end, holds its last key:
        // written from the key itself, with no copy of the value made.
        if (!curve.keys.empty() && (curve.keys.size() == 1 || clipTime >= curve.keys.back().time)) {
            Write(root, clip, curve, curve.keys.back().value);
        } else {
            // Reached for times before the last key, and for a curve without keys, where there is
            // no last key to take.
            Write(root, clip, curve, curve.Evaluate(clipTime));
        }
    }
}

void ClipTargets::Write(GameObject& root, const AnimationClip& clip,
                        const AnimationClip::Curve& curve, const Value& value) {
    const Bound bound = Bind(root, clip, curve);
    // The curve has no target; Find has already logged it, so only this curve is skipped.
    if (!bound.object) return;
    GameObject* object = bound.object;
    Transform& t = object->transform();
    switch (curve.property) {
        case Property::Position:
            t.SetLocalPosition(Merge(t.localPosition(), value, curve.size));
            break;
        case Property::Scale:
            t.SetLocalScale(Merge(t.localScale(), value, curve.size));
            break;
        case Property::Rotation: {
            // Only z is animated; x and y are read first and written back as they were.
            Vector3 euler = t.localEulerAngles();
            euler.z = value.numbers[0];
            t.SetLocalEulerAngles(euler);
            break;
        }
        case Property::Color:
            if (ColorTweenable* target = ColourOf(*object, *bound.binding))
                target->SetTweenColor(ToColor(value));
            break;
        case Property::Alpha:
            if (ColorTweenable* target = ColourOf(*object, *bound.binding)) {
                // Keeps the red, green and blue the target has now. Curves run in clip order, so a
                // Color curve later in the clip overwrites this alpha with its own.
                target->SetTweenColor(target->GetTweenColor().WithAlpha(value.numbers[0]));
            }
            break;
        case Property::Sprite:
            WriteSprite(*object, value.sprite);
            break;
        case Property::Active:
            // Setting the flag only on a change keeps a held pose from calling SetActive on every
            // frame.
            if (object->activeSelf() != value.active) object->SetActive(value.active);
            break;
    }
}

bool ClipTargets::Read(GameObject& root, const AnimationClip& clip,
                       const AnimationClip::Curve& curve, Value& out) {
    // Finding the object this way may still fill the path cache or log a missing path.
    GameObject* object = Find(root, clip, curve.path);
    if (!object) return false;
    const Transform& t = object->transform();
    // Fields the property does not use are left at their defaults, so nothing from an earlier use
    // of out remains.
    out = Value{};
    switch (curve.property) {
        case Property::Position: {
            const Vector3 p = t.localPosition();
            out.numbers = {p.x, p.y, p.z, 0};
            return true;
        }
        case Property::Scale: {
            const Vector3 s = t.localScale();
            out.numbers = {s.x, s.y, s.z, 0};
            return true;
        }
        case Property::Rotation:
            out.numbers[0] = t.localEulerAngles().z;
            return true;
        case Property::Color:
        case Property::Alpha: {
            const ColorTweenable* target = ColourTarget(*object);
            if (!target) return false;
            const Color c = target->GetTweenColor();
            // Alpha goes into the first number, where Write looks for it: a colour (1, 0.5, 0,
            // 0.25) reads as {0.25, 0, 0, 0} for an Alpha curve.
            out.numbers = curve.property == Property::Color
                              ? std::array<float, 4>{c.r, c.g, c.b, c.a}
                              : std::array<float, 4>{c.a, 0, 0, 0};
            return true;
        }
        case Property::Sprite:
            // Counts as read even when the sprite is null, whereas a colour without a target
            // returns false.
            out.sprite = ReadSprite(*object);
            return true;
        case Property::Active:
            out.active = object->activeSelf();
            return true;
    }
    return false;
}

Value ClipTargets::Blend(const AnimationClip::Curve& curve, const Value& from, const Value& to,
                         float weight) {
    // There is no halfway for a stepped value; a weight of exactly 0.5 already gives the new one.
    if (curve.stepped()) return weight >= 0.5f ? to : from;
    Value blended;
    for (std::size_t i = 0; i < blended.numbers.size(); ++i) {
        // From 2 to 6 at weight 0.25 gives 2 + 4 * 0.25 = 3. The weight is not clamped, so 1.5
        // would give 8.
        blended.numbers[i] = from.numbers[i] + (to.numbers[i] - from.numbers[i]) * weight;
    }
    return blended;
}

}  // namespace crumble
