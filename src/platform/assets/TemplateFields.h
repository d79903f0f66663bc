#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/assets/TypeName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace crumble {

class Component;

// One component's fields while a template is instantiated. The whole tree
// exists and sleeps while readers run, so references resolve at once.
//
// Every Read returns true when the key was there and had the right shape. A
// key of the wrong shape is logged with the template, the object's path and
// the field, and leaves `out` as it was; an absent key is no error (the
// component keeps its default). Keys no reader asks for are logged as warnings
// once the reader is done: a misspelt field is a real bug.
class TemplateFields {
public:
    // Where the fields come from, for the messages.
    struct Place {
        std::string templateName;
        std::string objectPath;  // "Root/Content/Button"
        std::string componentType;
    };

    TemplateFields(const nlohmann::json& fields, Place place, GameObject& root);

    bool Has(std::string_view key) const;

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, double& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vector2& out);
    bool Read(std::string_view key, Vector3& out);
    bool Read(std::string_view key, Color& out);
    // "enabled": every component kind may carry it.
    void ReadEnabled(Component& component);

    // A resource path, loaded with Resources::Load<T>; "" or null is no asset.
    template <class T>
    bool ReadAsset(std::string_view key, std::shared_ptr<T>& out);
    // A child path from the template's root ("Content/ButtonClose"; "" is the
    // root itself); T is GameObject, Transform or a component on that object.
    // null is no reference.
    template <class T>
    bool ReadRef(std::string_view key, Ref<T>& out);

    // The component's JSON object, for shapes the readers above do not cover.
    // Taking it makes every key count as read.
    const nlohmann::json& raw();

    // Logs an error about one field, with the place: for a reader's own checks.
    void Error(std::string_view key, std::string_view problem) const;
    // The keys present that nobody asked for ("type" excepted), by name.
    std::vector<std::string> UnreadKeys() const;
    const Place& place() const { return place_; }

private:
    // The value at key, marking it read; null when absent.
    const nlohmann::json* Take(std::string_view key);
    template <class Value, class Convert>
    bool ReadWith(std::string_view key, Value& out, Convert convert);
    // The string at key; nullopt when absent or of the wrong shape (logged),
    // "" for null.
    std::optional<std::string> ReadPath(std::string_view key);
    // The object a reference field names: false when the key is absent, of
    // the wrong shape or leads nowhere (the last two logged); a null value
    // gives a null object.
    bool FindRefObject(std::string_view key, GameObject*& object);

    const nlohmann::json& fields_;
    Place place_;
    GameObject& root_;
    mutable std::set<std::string_view> asked_;  // the keys read, as views of the fields' own
    bool rawTaken_ = false;
};

template <class T>
bool TemplateFields::ReadAsset(std::string_view key, std::shared_ptr<T>& out) {
    const std::optional<std::string> path = ReadPath(key);
    if (!path) return false;
    if (path->empty()) {
        out = nullptr;
        return true;
    }
    std::shared_ptr<T> asset = Resources::Load<T>(*path);
    if (!asset) {
        Error(key, "the asset \"" + *path + "\" did not load (see above)");
        return false;
    }
    out = std::move(asset);
    return true;
}

template <class T>
bool TemplateFields::ReadRef(std::string_view key, Ref<T>& out) {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "a reference is to a GameObject, a Transform or a component");
    GameObject* object = nullptr;
    if (!FindRefObject(key, object)) return false;
    if (!object) {
        out.reset();
        return true;
    }
    T* target = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        target = object;
    } else {
        target = object->GetComponent<T>();
    }
    if (!target) {
        Error(key, "the object \"" + object->name() + "\" has no " + TypeName(typeid(T)));
        return false;
    }
    out = target;
    return true;
}

}  // namespace crumble
