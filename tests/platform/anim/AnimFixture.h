#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/time/Clock.h"
#include "support/LogCapture.h"

namespace crumble::test {

// A headless app that reads the sample resources of the source tree.
inline Settings AnimSettings(std::uint64_t seed = 1) {
    Settings settings = App::HeadlessSettings();
    settings.resourcesDir = CRUMBLE_SOURCE_RESOURCES;
    settings.seed = seed;
    return settings;
}

inline Ticks Now() {
    return Clock::Current().time();
}

// A controller from JSON text; the test fails when it does not parse.
inline std::shared_ptr<AnimatorController> Controller(std::string_view text) {
    auto parsed = AnimatorController::Parse(nlohmann::json::parse(text), "test.anim");
    EXPECT_TRUE(parsed.ok()) << parsed.error();
    return parsed.ok() ? parsed.value() : nullptr;
}

inline Animator* MakeAnimator(std::string_view controller, const std::string& name = "animated") {
    GameObject* object = GameObject::Create(name);
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(Controller(controller));
    return animator;
}

// Runs frames until the condition holds, at most `limit`; the clock's time then.
template <class Condition>
Ticks RunUntil(App& app, Condition condition, int limit = 1000) {
    for (int i = 0; i < limit && !condition(); ++i) app.Frame();
    EXPECT_TRUE(condition()) << "not reached in " << limit << " frames";
    return Now();
}

// Notes the clock's time and the event whenever an animation event reaches it.
class EventLog : public Component, public AnimationEventReceiver {
public:
    EventLog() {
        BindAnimationEvent("Hit", &EventLog::Hit);
        BindAnimationEvent("Say", &EventLog::Say);
    }
    std::vector<Ticks> hits;
    std::vector<std::string> said;

private:
    void Hit() { hits.push_back(Now()); }
    void Say(const AnimationEvent& event) {
        said.push_back(event.stringParameter + "/" + std::to_string(event.intParameter));
    }
};

using LogLines = LogCapture;

// A square SVG sprite of one colour, 128 px: two world units.
inline std::shared_ptr<Sprite> Square(const std::string& fill) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'><rect width='128' "
        "height='128' fill='" +
        fill + "'/></svg>";
    auto sprite = Sprite::FromSvg(svg, "square " + fill);
    EXPECT_TRUE(sprite.ok()) << sprite.error();
    return sprite.ok() ? sprite.value() : nullptr;
}

}  // namespace crumble::test
