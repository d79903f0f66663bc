#pragma once

#include <functional>

#include "platform/sys/AdService.h"

namespace crumble {

class Component;

// A rewarded-video completion heard while a component is enabled: Listen in
// OnEnable, Stop in OnDisable.
class VideoListener {
public:
    VideoListener() = default;
    VideoListener(const VideoListener&) = delete;
    VideoListener& operator=(const VideoListener&) = delete;
    ~VideoListener() { Stop(); }

    void Listen(const Component& owner, std::function<void()> heard);
    void Stop();

private:
    AdService::ListenerId id_ = 0;
};

}  // namespace crumble
