/*
 * Forwards a load's outcome to the matching callback, skipping an empty one.
 */
#include "services/LoadListener.h"

namespace crumble {

void LoadListener::Success(const ResMgr::Asset& asset) {
    if (success_) success_(asset);
}

void LoadListener::Failure() {
    if (failure_) failure_();
}

}  // namespace crumble
