/*
 * Turns a resource path into a sprite, and on request into a scene object that shows it. The path
 * is tried first as an object template, whose JSON is read for a sprite path without instantiating
 * it, and only then as a picture. Both public methods share this lookup, so they agree on what a
 * path shows.
 */
#include "services/ResourceManager.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace crumble {
namespace {

// "UI/Icons/star" gives "star"; a path without a slash is returned whole, and one ending in a
// slash gives an empty name.
std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The sprite path written on the template's own sprite renderer, if any.
std::string TemplateSpritePath(const ObjectTemplate& prefab) {
    const nlohmann::json& root = prefab.json();
    // A root that is not a JSON object also yields end(), so such a template simply has no sprite
    // path.
    const auto components = root.find("components");
    if (components == root.end() || !components->is_array()) return {};
    for (const nlohmann::json& component : *components) {
        if (!component.is_object() || component.value("type", "") != "SpriteRenderer") continue;
        const auto sprite = component.find("sprite");
        // A renderer without a text sprite is passed over and the search goes on; the first one
        // that has it wins.
        if (sprite != component.end() && sprite->is_string()) return sprite->get<std::string>();
    }
    return {};
}

// Our pictures live at their own paths, so a path may name the picture itself.
std::shared_ptr<Sprite> FindSprite(std::string_view path) {
    // A template takes precedence for good: if it fails to load or names no sprite, the result is
    // null and a picture at the same path is not tried.
    if (Resources::Locate<ObjectTemplate>(path)) {
        const auto prefab = Resources::Load<ObjectTemplate>(path);
        if (!prefab) return nullptr;
        const std::string spritePath = TemplateSpritePath(*prefab);
        if (spritePath.empty()) {
            Log::Error("ResourceManager: the template ", path,
                       " has no sprite renderer with a sprite");
            return nullptr;
        }
        return Resources::Load<Sprite>(spritePath);
    }
    if (Resources::Locate<Sprite>(path)) return Resources::Load<Sprite>(path);
    Log::Error("path is null: ", path);
    return nullptr;
}

}  // namespace

std::shared_ptr<Sprite> ResourceManager::LoadSprite(std::string_view path) {
    return FindSprite(path);
}

GameObject* ResourceManager::CreateSprite(std::string_view path, Transform* parent, int order,
                                          std::string_view layerName) {
    GameObject* object = GameObject::Create(LastSegment(path), parent);
    object->transform().SetLocalPosition(Vector3::zero());
    auto* renderer = object->AddComponent<SpriteRenderer>();
    // The lookup may give null; the renderer is still set up with its layer and order, so a sprite
    // can be assigned later.
    renderer->SetSprite(FindSprite(path));
    renderer->SetSortingLayerName(layerName);
    renderer->SetSortingOrder(order);
    return object;
}

}  // namespace crumble
