#pragma once

// A skeleton's parts and animations, from a ".skel.json" file:
//
//   { "skins": {
//       "default": [ { "slot": "body", "order": 0, "sprite": "Textures/fx/body",
//                      "offset": [0, 0] },
//                    { "slot": "shine", "order": 1, "sprite": "Textures/fx/shine" } ],
//       "bomb0":   [ { "slot": "body", "order": 0, "sprite": "Textures/fx/bomb0" } ] },
//     "animations": {
//       "create": { "length": 0.5, "curves": [ { "path": "body", "property": "scale", ... } ] },
//       "normal": { "curves": [ ... ] } } }
//
// A skin is a set of parts; each part puts a sprite (a resource path, or null)
// into a slot at an offset (world units, default [0, 0]), and slots draw in
// their order, lowest first. A skin shows its own parts and, for slots it does
// not name, those of the skin "default" when there is one. Animations are
// clips (AnimationClip.h) whose paths are slot names; whether they loop is
// the caller's choice when playing them, so they carry no "loop" of their own.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace crumble {

class AnimationClip;
class JsonReader;
class Sprite;

class SkeletonData {
public:
    struct Part {
        std::string slot;
        int order = 0;
        std::shared_ptr<Sprite> sprite;
        Vector2 offset;
    };

    static Result<std::shared_ptr<SkeletonData>> Parse(const nlohmann::json& json,
                                                       std::string name);
    // The loader Resources uses for ".skel.json" files; main thread (it loads sprites).
    static Result<std::shared_ptr<SkeletonData>> Load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    bool HasSkin(std::string_view skin) const;
    // At least one, in name order.
    std::vector<std::string> SkinNames() const;
    // The parts a skin shows (with "default" filling its gaps), in slot order.
    std::vector<Part> PartsOf(std::string_view skin) const;
    // Every slot any skin names, in name order.
    std::vector<std::string> SlotNames() const;
    // Null for an unknown name.
    std::shared_ptr<AnimationClip> FindAnimation(std::string_view name) const;

private:
    void ReadSkins(const JsonReader& reader);
    void ReadAnimations(const JsonReader& reader);

    std::string name_;
    std::map<std::string, std::vector<Part>, std::less<>> skins_;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> animations_;
};

}  // namespace crumble
