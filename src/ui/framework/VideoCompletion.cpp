/*
 * Holds at most one completion listener: Listen drops the former one first, and a zero id means
 * none is held, which makes repeated Stop calls harmless.
 */
#include "ui/framework/VideoCompletion.h"

#include <utility>

namespace crumble {

void VideoCompletion::Listen(const Component& owner, std::function<void()> handler) {
    Stop();
    if (AdService* ads = AdService::Instance()) {
        id_ = ads->AddVideoCompletedListener(owner, std::move(handler));
    }
}

void VideoCompletion::Stop() {
    if (AdService* ads = AdService::Instance(); ads != nullptr && id_ != 0) {
        ads->RemoveVideoCompletedListener(id_);
    }
    id_ = 0;
}

}  // namespace crumble
