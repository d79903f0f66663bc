#pragma once

namespace crumble {

// Counts a routine as alive from its start to its end, whichever way it ends
// (its owner going away included), in a counter its owner keeps.
class LiveCount {
public:
    explicit LiveCount(int& count) : count_(count) { ++count_; }
    ~LiveCount() { --count_; }
    LiveCount(const LiveCount&) = delete;
    LiveCount& operator=(const LiveCount&) = delete;

private:
    int& count_;
};

}  // namespace crumble
