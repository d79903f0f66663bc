/*
 * Builds numbered resource paths, and fetches the sprite behind a path through an object created
 * just for the lookup.
 */
#include "pieces/PiecePictures.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "services/ResourceManager.h"

namespace crumble {

std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

std::shared_ptr<Sprite> PictureAt(std::string_view path) {
    GameObject* holder = ResourceManager::CreateSprite(path);
    std::shared_ptr<Sprite> sprite = holder->GetComponent<SpriteRenderer>()->sprite();
    // The shared pointer taken above keeps the sprite once its holder is gone.
    GameObject::DestroyImmediate(holder);
    return sprite;
}

}  // namespace crumble
