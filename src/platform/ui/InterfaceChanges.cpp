#include "platform/ui/InterfaceChanges.h"

namespace crumble {
namespace {

// One count for every world of the thread: a new world's canvases are laid
// out in their first update, which counts too.
thread_local std::uint64_t g_changes = 0;

}  // namespace

void InterfaceChanges::Note() {
    ++g_changes;
}

std::uint64_t InterfaceChanges::count() {
    return g_changes;
}

}  // namespace crumble
