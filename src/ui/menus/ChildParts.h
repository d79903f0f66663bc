#pragma once

#include <string_view>

#include "platform/core/GameObject.h"

namespace crumble {

// The component T of the object at `path` below `root`, or null when either is missing.
template <class T>
T* PartAt(const Transform& root, std::string_view path) {
    Transform* at = root.Find(path);
    return at == nullptr ? nullptr : at->gameObject().GetComponent<T>();
}

}  // namespace crumble
