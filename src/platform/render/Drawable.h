#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace crumble {

class DrawContext;

// A component that draws in the world: sprites, and later skeletons and
// particles. The scene is drawn, per camera, in this order:
//   1. sorting layer, bottom first (SortingLayers.h);
//   2. order in the layer, lowest first;
//   3. ties: creation order, first created first (an instantiated copy counts
//      as created when it is copied). Depth (z) plays no part.
// A drawable shows only through cameras whose culling mask holds its object's
// render layer (GameObject::layer()).
class Drawable : public Component {
public:
    struct SortKey {
        int layer = 0;
        int order = 0;
        std::uint64_t sequence = 0;
        constexpr auto operator<=>(const SortKey&) const = default;
    };

    // --- sorting ---
    std::string_view sortingLayerName() const;
    // An unknown name is logged and the drawable goes on the Default layer.
    void SetSortingLayerName(std::string_view name);
    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    SortKey sortKey() const { return {sortingLayer_, sortingOrder_, sequence_}; }

    // --- drawing ---
    // False while there is nothing to show (no sprite, say): skipped early.
    virtual bool HasContent() const { return true; }
    virtual void Draw(const DrawContext& context) = 0;

protected:
    Drawable();
    Drawable(const Drawable& other);

private:
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    std::uint64_t sequence_;
};

}  // namespace crumble
