/*
 * Reads skins and animations from JSON and answers which parts a skin shows. Load parses the file
 * and hands the result to Parse, which fills a new object through ReadSkins and ReadAnimations;
 * the read helpers report bad input through the reader, and Parse turns a DataError into a failed
 * Result. PartsOf merges the default skin in at each call, so the stored skins stay as they were
 * written.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/JsonReader.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"

namespace crumble {
namespace {

constexpr const char* kDefaultSkin = "default";

SkeletonData::Part ReadPart(const JsonReader& reader) {
    reader.AllowOnly({"slot", "order", "sprite", "offset"});
    SkeletonData::Part part;
    part.slot = reader.String("slot");
    if (part.slot.empty()) reader.Fail("a part needs the name of its slot");
    // Slot names double as child object names and as the paths animation curves use, where a slash
    // would read as a step down to a child.
    if (part.slot.find('/') != std::string::npos) reader.Fail("a slot name cannot hold a '/'");
    part.order = reader.Int("order", 0);
    if (const auto sprite = reader.Optional("sprite")) {
        const std::string path = sprite->AsString();
        part.sprite = Resources::Load<Sprite>(path);
        // A path that is given but does not load fails the whole skeleton; a part with no sprite
        // entry keeps a null sprite.
        if (!part.sprite) sprite->Fail("the sprite \"" + path + "\" did not load (see above)");
    }
    if (const auto offset = reader.Optional("offset")) {
        const std::vector<float> xy = offset->AsNumbers(2, 2);
        part.offset = {xy[0], xy[1]};
    }
    return part;
}

// Equal orders fall back to the slot name. As a slot occurs once in a merged skin, no two parts
// tie, and the result of the unstable std::sort is fully determined.
bool SlotOrder(const SkeletonData::Part& a, const SkeletonData::Part& b) {
    return a.order != b.order ? a.order < b.order : a.slot < b.slot;
}

}  // namespace

void SkeletonData::ReadSkins(const JsonReader& reader) {
    const auto skins = reader.Members();
    if (skins.empty()) reader.Fail("a skeleton needs at least one skin");
    for (const auto& [skin, parts] : skins) {
        std::vector<Part> read;
        for (const JsonReader& entry : parts.Elements()) {
            Part part = ReadPart(entry);
            // Keeps each slot to one part per skin, which PartsOf and SlotOrder rely on. The same
            // slot may still appear in several skins; that is how one skin replaces another's
            // part.
            const bool twice = std::any_of(read.begin(), read.end(),
                                           [&](const Part& p) { return p.slot == part.slot; });
            if (twice) entry.Fail("the slot \"" + part.slot + "\" has a part already in this skin");
            read.push_back(std::move(part));
        }
        skins_.emplace(skin, std::move(read));
    }
}

void SkeletonData::ReadAnimations(const JsonReader& reader) {
    for (const auto& [name, clip] : reader.Members()) {
        // The clip's name joins the skeleton's and its own, as in "star:create", so name_ has to
        // be set before this runs.
        animations_.emplace(name, AnimationClip::Read(clip, name_ + ":" + name,
                                                      {.allowEvents = false, .allowLoop = false}));
    }
}

bool SkeletonData::HasSkin(std::string_view skin) const {
    return skins_.contains(skin);
}

std::vector<std::string> SkeletonData::SkinNames() const {
    std::vector<std::string> names;
    for (const auto& [skin, parts] : skins_) names.push_back(skin);
    return names;
}

// The skin's own parts win over the default's. With body and shine in "default" and only body in
// "bomb0", asking for "bomb0" gives its own body plus the default's shine. An unknown skin gives
// the default's parts alone, or nothing when there is no default, so callers who must tell the
// difference ask HasSkin first.
std::vector<SkeletonData::Part> SkeletonData::PartsOf(std::string_view skin) const {
    std::vector<Part> parts;
    if (const auto own = skins_.find(skin); own != skins_.end()) parts = own->second;
    if (const auto shared = skins_.find(kDefaultSkin);
        shared != skins_.end() && skin != kDefaultSkin) {
        for (const Part& part : shared->second) {
            const bool named = std::any_of(parts.begin(), parts.end(),
                                           [&](const Part& p) { return p.slot == part.slot; });
            if (!named) parts.push_back(part);
        }
    }
    std::sort(parts.begin(), parts.end(), SlotOrder);
    return parts;
}

std::vector<std::string> SkeletonData::SlotNames() const {
    // The set drops slots repeated across skins and sorts the rest by name.
    std::set<std::string> names;
    for (const auto& [skin, parts] : skins_) {
        for (const Part& part : parts) names.insert(part.slot);
    }
    return {names.begin(), names.end()};
}

std::shared_ptr<AnimationClip> SkeletonData::FindAnimation(std::string_view name) const {
    const auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second;
}

// A failure yields only the message, prefixed with the name; the half-filled object is released.
Result<std::shared_ptr<SkeletonData>> SkeletonData::Parse(const nlohmann::json& json,
                                                          std::string name) {
    using R = Result<std::shared_ptr<SkeletonData>>;
    auto data = std::make_shared<SkeletonData>();
    data->name_ = name;
    try {
        const JsonReader reader(json, "");
        reader.AllowOnly({"skins", "animations"});
        data->ReadSkins(reader.Child("skins"));
        if (const auto animations = reader.Optional("animations")) {
            data->ReadAnimations(*animations);
        }
    } catch (const DataError& error) {
        return R::Failure(name + ": " + error.what());
    }
    return data;
}

Result<std::shared_ptr<SkeletonData>> SkeletonData::Load(const std::filesystem::path& file) {
    using R = Result<std::shared_ptr<SkeletonData>>;
    const auto json = JsonReader::ParseFile(file);
    if (!json) return R::Failure(json.error());
    // The file's path becomes the skeleton's name, and so appears in error messages and clip
    // names.
    return Parse(*json.value(), file.string());
}

}  // namespace crumble
