#pragma once

#include <functional>

#include "platform/sys/AdService.h"

namespace crumble {

// A panel's hold on the rewarded-video completion event: listening while the
// panel is enabled (Listen in OnEnable, Stop in OnDisable), never after.
class VideoCompletion {
public:
    void Listen(const Component& owner, std::function<void()> handler);
    void Stop();

private:
    AdService::ListenerId id_ = 0;
};

}  // namespace crumble
