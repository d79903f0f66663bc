/*
 * Holds the list of registered toggles and turns the others off when one reports that it is on.
 * The rule against switching off the last one is enforced in Toggle::Set, which asks this list.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace crumble {

ToggleGroup::ToggleGroup() {
    SkipUpdates();
}

// A copy's toggles register with it when they wake.
ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : Component(other), allowSwitchOff_(other.allowSwitchOff_) {
    SkipUpdates();
}

void ToggleGroup::Register(Toggle& toggle) {
    // Registering twice leaves one entry.
    for (const Ref<Toggle>& t : toggles_) {
        if (t.get() == &toggle) return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is gone are swept out as well.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn()) on.push_back(t.get());
    }
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Walks a copy, because Set runs listeners that may register or unregister toggles and so
    // change the list.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& t : members) {
        if (t && t.get() != &toggle && t->isOn()) t->Set(false, true);
    }
}

}  // namespace crumble
