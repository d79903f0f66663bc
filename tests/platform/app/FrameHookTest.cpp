#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/app/App.h"
#include "platform/input/Input.h"

namespace crumble {
namespace {

// The hook runs first in every frame, before the clock steps, and what it
// hands the input queue is read by that same frame.
TEST(FrameHook, RunsBeforeEachFrameAndItsInputIsReadThatFrame) {
    App app(App::HeadlessSettings());
    std::vector<std::int64_t> seen;
    app.SetBeforeFrame([&] {
        seen.push_back(app.clock().frameCount());
        if (seen.size() == 2) Input::InjectPointerDown({10, 10});
    });
    app.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    app.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    app.SetBeforeFrame(nullptr);
    app.Frame();
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1}));
}

}  // namespace
}  // namespace crumble
