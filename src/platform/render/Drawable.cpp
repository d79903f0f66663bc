/*
 * Gives drawables their place in the drawing order, from a sequence number taken at construction
 * and a sorting layer looked up by name.
 */
#include "platform/render/Drawable.h"

#include <atomic>

#include "platform/core/Log.h"
#include "platform/render/SortingLayers.h"

namespace crumble {
namespace {

std::uint64_t NextSequence() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Drawable::Drawable() : sequence_(NextSequence()) {}

// Copies the sorting but takes a fresh sequence number; sharing the original's would make the two
// sort keys equal and leave ties undecided.
Drawable::Drawable(const Drawable& other)
    : Component(other),
      sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_),
      sequence_(NextSequence()) {}

std::string_view Drawable::sortingLayerName() const {
    return SortingLayers::Name(sortingLayer_);
}

void Drawable::SetSortingLayerName(std::string_view name) {
    if (const auto layer = SortingLayers::Find(name)) {
        sortingLayer_ = *layer;
        return;
    }
    Log::Error("unknown sorting layer '", name, "' on '", this->name(), "'; drawing on Default");
    sortingLayer_ = SortingLayers::Default;
}

}  // namespace crumble
