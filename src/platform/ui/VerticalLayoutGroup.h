#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace crumble {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace crumble
