/*
 * Stateless helpers for text, interface geometry, object trees and random draws. The object form
 * of the position lookup hands over to the rectangle form when the transform is a RectTransform.
 * The index draw takes its numbers from GetRandomInt, so a repeated draw also advances the global
 * engine.
 */
#include "services/Util.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sys/Random.h"
#include "platform/ui/RectTransform.h"

namespace crumble {
namespace {

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && Util::IsDigit(text[at])) ++at;
    return at;
}

}  // namespace

// One cursor passes the optional parts in order, and the text is accepted if it reaches the end:
// "-1.5" ends at 4 of 4, "1.2.3" stops at the second point, 3 of 5.
bool Util::IsNumeric(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    at = SkipDigits(text, at);
    if (at < text.size() && text[at] == '.') ++at;
    at = SkipDigits(text, at);
    return at == text.size();
}

Vector3 Util::GetUIItemPosition(RectTransform& element) {
    return GetCenterByWorldCorners(element.GetWorldCorners());
}

Vector3 Util::GetUIItemPosition(GameObject& element) {
    if (auto* rect = dynamic_cast<RectTransform*>(&element.transform())) {
        return GetUIItemPosition(*rect);
    }
    Log::Error("Util::GetUIItemPosition: '", element.name(),
               "' is not an interface element (no RectTransform); using its position");
    return element.transform().position();
}

void Util::SetLayerRecursively(GameObject& object, int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Util::SetLayerRecursively: layer ", layer, " for '", object.name(),
                   "' is not a render layer (0 to 31)");
        return;
    }
    // The same layer goes down the tree, so the range check can fail only at the root, before
    // anything has changed.
    object.SetLayer(layer);
    for (const Transform* child : object.transform().children()) {
        SetLayerRecursively(child->gameObject(), layer);
    }
}

int Util::GetRandomInt(int min, int max) {
    return Random::Global().Range(min, max);
}

std::vector<int> Util::RandomDistinctIndices(int size, int count) {
    std::vector<int> indices;
    std::vector<bool> taken(static_cast<std::size_t>(size), false);
    // Ends only while count <= size, and the last draws repeat often when count is close to size.
    // For size 3 and count 2, the draws 1, 1, 0 give {1, 0}.
    while (static_cast<int>(indices.size()) < count) {
        const int index = GetRandomInt(0, size);
        if (taken[static_cast<std::size_t>(index)]) continue;
        taken[static_cast<std::size_t>(index)] = true;
        indices.push_back(index);
    }
    return indices;
}

}  // namespace crumble
