/*
 * Looks up each path LevelResources lists for the level and warns about those found neither as a
 * template nor as a sprite. The reason stored with the path goes into the message, as no cell is
 * named.
 */
#include "tools/levelcheck/ResourceCheck.h"

#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/render/Sprite.h"
#include "tools/levelcheck/LevelResources.h"

namespace crumble {

bool ResourceCheck::Exists(std::string_view path) {
    return Resources::Locate<ObjectTemplate>(path).has_value() ||
           Resources::Locate<Sprite>(path).has_value();
}

void ResourceCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    for (const auto& [path, why] : LevelResources::Of(level)) {
        if (Exists(path)) continue;
        problems.Warning("art", "", "\"" + path + "\" (" + why + ") is not in the resource folder");
    }
}

}  // namespace crumble
