#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace crumble {

class Toggle;

// Makes its toggles a set of which at most one is on (exactly one unless
// switching off is allowed).
class ToggleGroup : public Component {
public:
    ToggleGroup();
    ToggleGroup(const ToggleGroup& other);

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    // The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;

    // --- kept by the toggles themselves ---
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // A toggle of the group turned on: the others turn off.
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace crumble
