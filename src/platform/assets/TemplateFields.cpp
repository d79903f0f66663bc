/*
 * Gives a component's reader typed access to its JSON fields and keeps track of which keys were
 * asked for. The Read overloads pass a JsonValues converter to ReadWith, which gets the value
 * through Take and Has; Has is where a key is marked in asked_. Asset and object references go
 * through ReadPath and FindRefObject instead. When the reader is done, UnreadKeys compares asked_
 * with the keys present.
 */
#include "platform/assets/TemplateFields.h"

#include <nlohmann/json.hpp>

#include "platform/assets/JsonValues.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace crumble {

// The JSON and the root are kept by reference, so both must outlive this reader; only place is
// stored as its own copy.
TemplateFields::TemplateFields(const nlohmann::json& fields, Place place, GameObject& root)
    : fields_(fields), place_(std::move(place)), root_(root) {}

// Asking is enough to mark a key as read, even if no Read follows. It also means a key of the
// wrong shape is logged as an error but not reported again as unknown.
bool TemplateFields::Has(std::string_view key) const {
    if (!fields_.is_object()) return false;
    const auto found = fields_.find(key);
    if (found == fields_.end()) return false;
    // Only keys that are there can be left unread; the view is of the field's
    // own key, which outlives this reader.
    asked_.insert(std::string_view(found.key()));
    return true;
}

const nlohmann::json* TemplateFields::Take(std::string_view key) {
    if (!Has(key)) return nullptr;
    return &fields_.find(key).value();
}

// out is assigned only after the conversion succeeded, which keeps the component's default intact
// on failure. The cast lets the one Number converter fill both float and double.
template <class Value, class Convert>
bool TemplateFields::ReadWith(std::string_view key, Value& out, Convert convert) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    auto converted = convert(*value);
    if (!converted) {
        Error(key, converted.error());
        return false;
    }
    out = static_cast<Value>(converted.value());
    return true;
}

bool TemplateFields::Read(std::string_view key, bool& out) {
    return ReadWith(key, out, &JsonValues::Bool);
}
bool TemplateFields::Read(std::string_view key, int& out) {
    return ReadWith(key, out, &JsonValues::Int);
}
bool TemplateFields::Read(std::string_view key, float& out) {
    return ReadWith(key, out, &JsonValues::Number);
}
bool TemplateFields::Read(std::string_view key, double& out) {
    return ReadWith(key, out, &JsonValues::Number);
}
bool TemplateFields::Read(std::string_view key, std::string& out) {
    return ReadWith(key, out, &JsonValues::String);
}
bool TemplateFields::Read(std::string_view key, Vector2& out) {
    return ReadWith(key, out, &JsonValues::Vec2);
}
bool TemplateFields::Read(std::string_view key, Vector3& out) {
    return ReadWith(key, out, &JsonValues::Vec3);
}
bool TemplateFields::Read(std::string_view key, Color& out) {
    return ReadWith(key, out, &JsonValues::Colour);
}

std::optional<std::string> TemplateFields::ReadPath(std::string_view key) {
    const nlohmann::json* value = Take(key);
    if (!value) return std::nullopt;
    // For an asset, null and "" mean the same, so both come back as an empty string; nullopt is
    // kept for absent or malformed values.
    if (value->is_null()) return std::string();
    if (!value->is_string()) {
        Error(key, "expected a path string or null, found " + value->dump());
        return std::nullopt;
    }
    return value->get<std::string>();
}

bool TemplateFields::FindRefObject(std::string_view key, GameObject*& object) {
    const nlohmann::json* value = Take(key);
    if (!value) return false;
    // Null has to be caught before ReadPath, which would turn it into "", and here "" means the
    // root: null clears the reference, "" gives root_.
    if (value->is_null()) {
        object = nullptr;
        return true;
    }
    const std::optional<std::string> path = ReadPath(key);
    if (!path) return false;
    if (path->empty()) {
        object = &root_;
        return true;
    }
    // The search starts at the template's root, not at the object that holds the component.
    Transform* found = root_.transform().Find(*path);
    if (!found) {
        Error(key,
              "the child path \"" + *path + "\" leads to no object under \"" + root_.name() + "\"");
        return false;
    }
    object = &found->gameObject();
    return true;
}

const nlohmann::json& TemplateFields::raw() {
    rawTaken_ = true;
    return fields_;
}

void TemplateFields::Error(std::string_view key, std::string_view problem) const {
    Log::Error("template \"", place_.templateName, "\", object \"", place_.objectPath, "\", ",
               place_.componentType, " field \"", key, "\": ", problem);
}

// With the keys type, speed and sped and a reader that asked for speed, the result is sped alone.
// type is left out because the builder has already used it to pick the component.
std::vector<std::string> TemplateFields::UnreadKeys() const {
    std::vector<std::string> unread;
    if (rawTaken_ || !fields_.is_object()) return unread;
    for (const auto& [key, value] : fields_.items()) {
        if (key != "type" && !asked_.contains(key)) unread.push_back(key);
    }
    return unread;
}

void TemplateFields::ReadEnabled(Component& component) {
    bool enabled = component.enabled();
    // SetEnabled is called only for a present, well-formed key, so otherwise the component's flag
    // is not touched.
    if (Read("enabled", enabled)) component.SetEnabled(enabled);
}

}  // namespace crumble
