#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace crumble {

// Children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace crumble
