#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "autoplay/AutoMove.h"
#include "autoplay/MovePicker.h"
#include "platform/core/Ref.h"

namespace crumble {

class App;
class Board;
class Button;

namespace test {

// A player going through the running program, one step at a time: each step
// runs frames until what it waits for holds, within a cap in frames, and a
// failure names the step it stopped at. Presses and moves go in as pointer
// events at screen points, through the app's input, as a finger would make
// them.
class Journey {
public:
    using Holds = std::function<bool()>;
    // Looked up afresh every frame: the button may come with a panel still opening.
    using FindButton = std::function<Button*()>;

    explicit Journey(App& app) : app_(app) {}

    // Frames until `holds`, at most `limit`.
    ::testing::AssertionResult RunUntil(std::string_view step, const Holds& holds, int limit);
    // Presses the button once it is there, shown, takes presses and has
    // stopped moving (a panel's pop-in slides and scales it), then runs until
    // the press has done what `done` says.
    ::testing::AssertionResult Press(std::string_view step, const FindButton& find,
                                     const Holds& done, int limit);
    // Makes one move on the board and runs until the game has taken it (a
    // move spent, or the board left the wait for a swap).
    ::testing::AssertionResult Move(std::string_view step, const Ref<Board>& board,
                                    const AutoMove& move);
    // Moves the autoplayer picks, each on a settled board, until the level is
    // won; within `limit` frames in all.
    ::testing::AssertionResult WinLevel(const Ref<Board>& board, std::uint64_t seed, int limit);

    int frames() const { return frames_; }

private:
    void Frame();
    static ::testing::AssertionResult Stopped(std::string_view step, const std::string& why);

    App& app_;
    int frames_ = 0;
};

}  // namespace test
}  // namespace crumble
