/*
 * Holds at most one video-completed registration: Listen drops the old one before adding another,
 * and id 0 means none is held.
 */
#include "ui/menus/VideoListener.h"

namespace crumble {

void VideoListener::Listen(const Component& owner, std::function<void()> heard) {
    Stop();
    if (AdService* ads = AdService::Instance()) {
        id_ = ads->AddVideoCompletedListener(owner, std::move(heard));
    }
}

void VideoListener::Stop() {
    if (id_ == 0) return;
    if (AdService* ads = AdService::Instance()) ads->RemoveVideoCompletedListener(id_);
    id_ = 0;
}

}  // namespace crumble
