#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace crumble {

class ObjectTemplate;

// Builds one instance of a template: the whole tree first, asleep under an
// inactive root; then every component's fields, so references find their
// objects; then the root takes its own active flag and the tree wakes.
class TemplateBuilder {
public:
    explicit TemplateBuilder(const ObjectTemplate& source) : source_(source) {}

    GameObject* Build(Transform* parent);

private:
    struct PendingFields {
        Ref<Component> component;
        const ComponentRegistry::Entry* entry;
        const nlohmann::json* fields;
        std::string objectPath;
        std::string type;
    };

    // Everything but the name, which the object was created with.
    void Configure(const nlohmann::json& node, GameObject& object, const std::string& path);
    std::string NameOf(const nlohmann::json& node, const std::string& parentPath,
                       std::string fallback) const;
    void ApplyLayer(const nlohmann::json& node, GameObject& object, const std::string& path) const;
    void ApplyTransform(const nlohmann::json& node, Transform& transform,
                        const std::string& path) const;
    void AddComponents(const nlohmann::json& node, GameObject& object, const std::string& path);
    void AddComponent(const nlohmann::json& component, GameObject& object, const std::string& path);
    void BuildChildren(const nlohmann::json& node, GameObject& object, const std::string& path);
    void ReadFields(const PendingFields& pending) const;

    // Whether the object starts active; a bad value is logged and counts as true.
    bool ActiveOf(const nlohmann::json& node, const std::string& path) const;
    void Problem(const std::string& path, std::string_view key, std::string_view problem) const;
    void WarnUnknownKeys(const nlohmann::json& object,
                         std::initializer_list<std::string_view> known, const std::string& path,
                         std::string_view where) const;

    const ObjectTemplate& source_;
    GameObject* root_ = nullptr;
    std::vector<PendingFields> pending_;  // in tree order, each object's in file order
};

}  // namespace crumble
