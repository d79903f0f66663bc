#pragma once

#include <memory>
#include <string_view>

namespace crumble {

class GameObject;
class Sprite;
class Transform;

// Builds sprite objects from resource paths, with no cache of its own.
class ResourceManager {
public:
    static constexpr std::string_view kDefaultSortingLayer = "default";

    // A new object named after the last part of `path`, under `parent` at the
    // local origin, with a sprite renderer showing the sprite of the object
    // template at `path` (or the picture at `path` when no template is
    // there). A missing resource is logged as "path is null: <path>"; the
    // object is returned all the same, showing nothing.
    static GameObject* CreateSprite(std::string_view path, Transform* parent, int order,
                                    std::string_view layerName);
    static GameObject* CreateSprite(std::string_view path, Transform* parent, int order) {
        return CreateSprite(path, parent, order, kDefaultSortingLayer);
    }
    static GameObject* CreateSprite(std::string_view path, int order) {
        return CreateSprite(path, nullptr, order);
    }
    static GameObject* CreateSprite(std::string_view path) { return CreateSprite(path, 0); }
    // The sprite CreateSprite would show for `path`, or null (logged as above).
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
};

}  // namespace crumble
