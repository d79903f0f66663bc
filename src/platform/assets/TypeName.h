#pragma once

#include <string>
#include <typeindex>

namespace crumble {

// A readable name for a C++ type, for error messages ("crumble::TextAsset").
std::string TypeName(std::type_index type);

}  // namespace crumble
