#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/assets/TemplateFields.h"
#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace crumble {

// Shared by the readers of the interface's template fields.
namespace ui_kinds {

void RegisterGraphicKinds();
void RegisterWidgetKinds();
void RegisterLayoutKinds();

// The nine anchors by name ("UpperLeft" ... "LowerRight").
const std::pair<std::string_view, TextAnchor> (&AnchorNames())[9];

// An enumeration written by name; an unknown name is an error listing the names.
template <class E, std::size_t N>
bool ReadEnum(TemplateFields& fields, std::string_view key,
              const std::pair<std::string_view, E> (&names)[N], E& out) {
    std::string text;
    if (!fields.Read(key, text)) return false;
    std::string known;
    for (const auto& [name, value] : names) {
        if (name == text) {
            out = value;
            return true;
        }
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    fields.Error(key, "\"" + text + "\" is not one of " + known);
    return false;
}

}  // namespace ui_kinds
}  // namespace crumble
