/*
 * Turns one parsed JSON template into a live tree of game objects. Configure sets up one object
 * and BuildChildren calls it again for each child, so the two walk the JSON depth first, carrying
 * a path such as Root/Content that names the object in log messages. Components are created during
 * that walk, but their JSON is only queued in pending_; ReadFields works through the queue once
 * the tree is whole. Malformed values are logged and then skipped or replaced by a default, so one
 * bad entry does not stop the rest of the tree.
 */
#include "platform/assets/TemplateBuilder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/JsonValues.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace crumble {

using nlohmann::json;

// The order matters: the root is put to sleep before anything hangs from it and gets its own flag
// last, since waking it earlier would wake components whose fields are still unread. pending_ is
// not emptied here, so one builder serves one Build.
GameObject* TemplateBuilder::Build(Transform* parent) {
    const json& node = source_.json();
    // The root has no parent path, and without a name it takes the stem of the source's name:
    // ui/Shop.json gives Shop.
    const std::string name =
        NameOf(node, "", std::filesystem::path(source_.name()).stem().string());
    root_ = GameObject::Create(name, nullptr);
    root_->SetActive(false);
    if (parent) root_->transform().SetParent(parent, false);
    Configure(node, *root_, name);
    for (const PendingFields& pending : pending_) ReadFields(pending);
    root_->SetActive(ActiveOf(node, name));
    return root_;
}

void TemplateBuilder::Configure(const json& node, GameObject& object, const std::string& path) {
    WarnUnknownKeys(node, {"name", "active", "layer", "transform", "components", "children"}, path,
                    "");
    // The root's flag is left to Build, because the root has to stay asleep until the fields are
    // read. Children can take theirs now, as the inactive root above keeps them asleep either way.
    if (&object != root_) object.SetActive(ActiveOf(node, path));
    ApplyLayer(node, object, path);
    ApplyTransform(node, object.transform(), path);
    AddComponents(node, object, path);
    BuildChildren(node, object, path);
}

std::string TemplateBuilder::NameOf(const json& node, const std::string& parentPath,
                                    std::string fallback) const {
    const auto name = node.find("name");
    if (name == node.end()) return fallback;
    if (!name->is_string()) {
        // The object has no usable name yet, so the message places it by its fallback: a child of
        // Root is reported as Root/GameObject.
        const std::string where = parentPath.empty() ? fallback : parentPath + "/" + fallback;
        Problem(where, "name", "expected a string, found " + name->dump());
        return fallback;
    }
    return name->get<std::string>();
}

bool TemplateBuilder::ActiveOf(const json& node, const std::string& path) const {
    const auto active = node.find("active");
    if (active == node.end()) return true;
    const Result<bool> flag = JsonValues::Bool(*active);
    if (!flag) {
        Problem(path, "active", flag.error());
        return true;
    }
    return flag.value();
}

void TemplateBuilder::ApplyLayer(const json& node, GameObject& object,
                                 const std::string& path) const {
    const auto layer = node.find("layer");
    if (layer == node.end()) return;
    const Result<std::string> name = JsonValues::String(*layer);
    // A value of the wrong shape and a name that matches no layer both end up as -1, so one
    // message covers both and the object keeps the layer it had.
    const int number = name ? Layers::NameToLayer(name.value()) : -1;
    if (number < 0) {
        Problem(path, "layer",
                "expected a layer name (Default, UI, UI2, FX), found " + layer->dump());
        return;
    }
    object.SetLayer(number);
}

// Position, rotation and scale are handled independently: a bad position is logged and left unset
// while the other two still apply. An absent key leaves that part as it was when the object was
// created.
void TemplateBuilder::ApplyTransform(const json& node, Transform& transform,
                                     const std::string& path) const {
    const auto values = node.find("transform");
    if (values == node.end()) return;
    if (!values->is_object()) {
        Problem(path, "transform", "expected an object, found " + values->dump());
        return;
    }
    WarnUnknownKeys(*values, {"position", "rotation", "scale"}, path, "transform");
    if (const auto position = values->find("position"); position != values->end()) {
        const Result<Vector3> read = JsonValues::Vec3(*position);
        if (read) {
            transform.SetLocalPosition(read.value());
        } else {
            Problem(path, "transform.position", read.error());
        }
    }
    // Two shapes are accepted: 45 gives the angles (0, 0, 45), and anything else goes through
    // Vec3, whose error text is extended below to mention the plain number.
    if (const auto rotation = values->find("rotation"); rotation != values->end()) {
        // A bare number is the turn around z, the one that shows in 2D.
        const Result<Vector3> read = rotation->is_number()
                                         ? Result<Vector3>(Vector3{0, 0, rotation->get<float>()})
                                         : JsonValues::Vec3(*rotation);
        if (read) {
            transform.SetLocalEulerAngles(read.value());
        } else {
            Problem(path, "transform.rotation", read.error() + " or a z angle");
        }
    }
    if (const auto scale = values->find("scale"); scale != values->end()) {
        Result<Vector3> read = JsonValues::Vec3(*scale);
        // A scale of two numbers gets z = 1, so [2, 3] becomes (2, 3, 1) whatever Vec3 put in the
        // third place.
        if (read && scale->size() == 2) read = Vector3{read->x, read->y, 1};
        if (read) {
            transform.SetLocalScale(read.value());
        } else {
            Problem(path, "transform.scale", read.error());
        }
    }
}

void TemplateBuilder::AddComponents(const json& node, GameObject& object, const std::string& path) {
    const auto components = node.find("components");
    if (components == node.end()) return;
    if (!components->is_array()) {
        Problem(path, "components", "expected an array, found " + components->dump());
        return;
    }
    for (const json& component : *components) AddComponent(component, object, path);
}

void TemplateBuilder::AddComponent(const json& component, GameObject& object,
                                   const std::string& path) {
    const auto type = component.is_object() ? component.find("type") : component.end();
    // The tests run in this order so that type is dereferenced only when it points at a real
    // entry. A rejected component is logged and the ones after it are still added.
    if (!component.is_object() || type == component.end() || !type->is_string()) {
        Problem(path, "components",
                "each component is an object with a \"type\" string, found " + component.dump());
        return;
    }
    const std::string typeName = type->get<std::string>();
    const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
    if (!entry) {
        Log::Error("template \"", source_.name(), "\", object \"", path,
                   "\": unknown component type \"", typeName, "\"; it is left out");
        return;
    }
    // The component joins the object now, so references from other components can find it, while
    // its fields wait for ReadFields. The queue stores a pointer into the template's JSON, which
    // must stay unchanged until Build is done.
    pending_.push_back({entry->create(object), entry, &component, path, typeName});
}

// Each child is finished with its whole subtree before the next sibling starts, which gives
// pending_ its tree order. An entry that is not an object is logged and passed over.
void TemplateBuilder::BuildChildren(const json& node, GameObject& object, const std::string& path) {
    const auto children = node.find("children");
    if (children == node.end()) return;
    if (!children->is_array()) {
        Problem(path, "children", "expected an array, found " + children->dump());
        return;
    }
    for (const json& child : *children) {
        if (!child.is_object()) {
            Problem(path, "children", "each child is an object, found " + child.dump());
            continue;
        }
        // Unnamed children are all called GameObject, so two of them under Root share the path
        // Root/GameObject in messages.
        const std::string name = NameOf(child, path, "GameObject");
        // Passing the parent at creation puts the child under the sleeping root before any
        // component is added to it.
        GameObject* made = GameObject::Create(name, &object.transform());
        Configure(child, *made, path + "/" + name);
    }
}

// Each component gets its own TemplateFields, so the record of keys asked for starts empty and one
// component's keys cannot hide another's misspelt ones.
void TemplateBuilder::ReadFields(const PendingFields& pending) const {
    Component* component = pending.component.get();
    if (!component) return;  // an earlier reader took it away
    TemplateFields fields(*pending.fields, {source_.name(), pending.objectPath, pending.type},
                          *root_);
    // A registry entry may have no reader; then every key but type is reported as unknown below.
    if (pending.entry->read) {
        // An exception ends only this component's reading: values already set stay, and Build goes
        // on with the next entry in the queue.
        try {
            pending.entry->read(*component, fields);
        } catch (const std::exception& e) {
            Log::Error("template \"", source_.name(), "\", object \"", pending.objectPath, "\", ",
                       pending.type, ": reading the fields failed: ", e.what());
        }
    }
    // This also runs after a failed read, so keys the reader had not reached when it threw are
    // listed too.
    const std::vector<std::string> unread = fields.UnreadKeys();
    if (unread.empty()) return;
    std::string names;
    // The first key opens with a bare quote and later ones with a comma before it, so a and b are
    // joined as "a", "b".
    for (const std::string& key : unread) names += (names.empty() ? "\"" : ", \"") + key + "\"";
    Log::Warning("template \"", source_.name(), "\", object \"", pending.objectPath, "\", ",
                 pending.type, ": unknown field(s) ", names, " ignored");
}

void TemplateBuilder::Problem(const std::string& path, std::string_view key,
                              std::string_view problem) const {
    Log::Error("template \"", source_.name(), "\", object \"", path, "\", key \"", key,
               "\": ", problem);
}

// Unknown keys are gathered into a single warning and change nothing else. An empty where means
// the object node itself; otherwise it names the nested part, such as transform.
void TemplateBuilder::WarnUnknownKeys(const json& object,
                                      std::initializer_list<std::string_view> known,
                                      const std::string& path, std::string_view where) const {
    std::string names;
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        names += (names.empty() ? "\"" : ", \"") + key + "\"";
    }
    if (names.empty()) return;
    Log::Warning("template \"", source_.name(), "\", object \"", path, "\"",
                 where.empty() ? "" : ", ", where, ": unknown key(s) ", names, " ignored");
}

}  // namespace crumble
