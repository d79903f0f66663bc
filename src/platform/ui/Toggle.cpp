/*
 * Keeps an on/off state and brings the mark graphic, the group and the listeners into line with
 * it. The public setters and clicks all go through Set, which applies the group's rule before
 * changing anything. A toggle belongs to its group's list while it is active: enabling registers
 * it and disabling removes it.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace crumble {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // In a group that must keep one on, the one that is on stays on.
    if (!on && isOn_ && group_ && group_->isActiveAndEnabled() && !group_->allowSwitchOff() &&
        isActiveAndEnabled()) {
        bool othersOn = false;
        for (Toggle* other : group_->ActiveToggles()) othersOn |= other != this;
        if (!othersOn) return;
    }
    // Setting the present value again raises no event.
    if (isOn_ == on) return;
    // Stored before the group is told: each other toggle's Set(false) looks for another one that
    // is on, and would refuse if this one were not yet counted. The others' events come before
    // this one's, and are raised even when `notify` is false here.
    isOn_ = on;
    if (on && group_ && isActiveAndEnabled()) group_->NotifyToggleOn(*this);
    ShowMark();
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::SetGraphic(Graphic* mark) {
    graphic_ = mark;
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // An inactive toggle is not listed, so just the reference changes; OnEnable registers it
    // later.
    if (group_ && isActiveAndEnabled()) group_->Unregister(*this);
    group_ = group;
    if (group_ && isActiveAndEnabled()) {
        group_->Register(*this);
        if (isOn_) group_->NotifyToggleOn(*this);
    }
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic_.get()) mark->SetTransitionAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) {
        // Registers before notifying, so this toggle is among the active ones when the others are
        // asked to turn off.
        group_->Register(*this);
        if (isOn_) group_->NotifyToggleOn(*this);
    }
    ShowMark();
}

void Toggle::OnDisable() {
    if (group_) group_->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::OnCopied(const CopyMap& map) {
    Selectable::OnCopied(map);
    // The copy starts with the original's references, so both are passed through the map.
    graphic_ = map.Remap(graphic_);
    group_ = map.Remap(group_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace crumble
