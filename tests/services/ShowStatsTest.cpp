#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/ShowStats.h"

namespace crumble {
namespace {

TEST(ShowStatsTest, WritesTheRateOnceAWindowIsPassed) {
    App app;
    GameObject* counter = GameObject::Create("Stats");
    GameObject* label = GameObject::Create("Label", &counter->transform());
    auto* text = label->AddComponent<Text>();
    auto* stats = counter->AddComponent<ShowStats>();
    EXPECT_EQ(stats->textFPS.get(), text);
    EXPECT_TRUE(counter->persistent());

    // The window is counted in float seconds: thirty 1/60 s steps add up to a
    // hair over 0.5 s, so the 30th frame closes it and the rate, cut towards
    // zero, reads 59.
    app.RunFrames(29);
    EXPECT_EQ(text->text(), "");
    app.Frame();
    EXPECT_EQ(text->text(), "FPS 59");
    EXPECT_EQ(stats->iFrameCount, 0);
    EXPECT_EQ(stats->fFPS, 0);
}

}  // namespace
}  // namespace crumble
