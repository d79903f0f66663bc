/*
 * Forwards a component's questions to its owning object and reports enable changes, first to the
 * layout and then to the world.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace crumble {

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    MarkLayoutChanged();
    // Without an owner, only the flag changes.
    if (gameObject_) gameObject_->world().Refresh(*this);
}

void Component::MarkLayoutChanged() {
    if (gameObject_) gameObject_->transform().MarkLayoutChanged();
}

}  // namespace crumble
