#pragma once

#include <string_view>

#include "platform/core/GameObject.h"

namespace crumble {

// The component T on the object at `path` below `root` (a template's child
// path, "Content/ButtonBuy"); null when the object or the component is missing.
template <class T>
T* FindPart(const Transform& root, std::string_view path) {
    Transform* at = root.Find(path);
    return at == nullptr ? nullptr : at->gameObject().GetComponent<T>();
}

}  // namespace crumble
