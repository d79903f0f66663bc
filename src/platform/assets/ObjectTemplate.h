#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace crumble {

class GameObject;
class Transform;

// An object tree from a JSON file, ready to be built into the scene any number
// of times:
//
//   { "name": "Panel", "active": true, "layer": "UI",
//     "transform": { "position": [x, y, z], "rotation": z or [x, y, z], "scale": [x, y, z] },
//     "components": [ { "type": "Button", "target": "Content/ButtonClose", ... } ],
//     "children": [ { "name": "Content", ... } ] }
//
// Every key may be left out: an object is active, on "Default", at the origin,
// unturned, at scale 1, with no components. Component types come from the
// ComponentRegistry.
class ObjectTemplate {
public:
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // `name` is what messages call the template (the file it came from).
    static Result<std::shared_ptr<ObjectTemplate>> Parse(std::string_view text, std::string name);
    // The loader Resources uses; safe on a worker thread.
    static Result<std::shared_ptr<ObjectTemplate>> Load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    const nlohmann::json& json() const { return *root_; }

    // Builds the tree under parent, asleep, reads every component's fields,
    // then wakes it: Awake and OnEnable see the fields already set. Problems
    // in the file are logged with the template, the object and the key, and
    // the rest of the tree is still built.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    ObjectTemplate(std::string name, std::unique_ptr<nlohmann::json> root);

    std::string name_;
    std::unique_ptr<nlohmann::json> root_;
};

GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);

}  // namespace crumble
