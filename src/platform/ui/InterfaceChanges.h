#pragma once

#include <cstdint>

namespace crumble {

// Counts the changes to the interface that can move what lies under the
// pointer. Most of them reach it through the layout marks (Transform::
// MarkLayoutChanged): the canvas update notes a change for every root canvas
// it lays out again. The settings the layout never reads (a graphic's raycast
// switch, a group letting the pointer through, a canvas's sorting or camera)
// note theirs when they are set. Whoever keeps a raycast keeps the count with
// it, and a different count means it must look again.
class InterfaceChanges {
public:
    static void Note();
    static std::uint64_t count();
};

}  // namespace crumble
