#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace crumble {

class Sprite;

// A path completed with a number: a colour index, a layer count, a countdown.
std::string Numbered(std::string_view prefix, int number);

// The sprite a path shows: a template's own sprite, or the picture itself;
// null (logged by the loader) when there is neither.
std::shared_ptr<Sprite> PictureAt(std::string_view path);

}  // namespace crumble
