#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/ColorTweenable.h"
#include "platform/tween/Tween.h"

namespace crumble::test {

// Calls a function in the Update of one given frame: lets a test make a tween
// in the middle of a frame, as game code does.
class FrameHook : public Behaviour {
public:
    FrameHook(std::int64_t frame, std::function<void()> call)
        : frame_(frame), call_(std::move(call)) {}

protected:
    void Update() override {
        if (Time::frameCount() == frame_ && call_) call_();
    }

private:
    std::int64_t frame_;
    std::function<void()> call_;
};

// A coloured thing, as sprites and images will be.
class Swatch : public Component, public ColorTweenable {
public:
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    Color color = Color(0.2f, 0.4f, 0.6f, 1.0f);
};

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog() { Log::SetSink(&ErrorLog::Take, this); }
    ~ErrorLog() { Log::SetSink(nullptr, nullptr); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    bool Has(const std::string& part) const {
        for (const auto& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    static void Take(Log::Level level, std::string_view line, void* self) {
        if (level == Log::Level::Error) static_cast<ErrorLog*>(self)->lines.emplace_back(line);
    }
};

// One object on a headless app, with helpers to run to a given frame.
class TweenTest : public ::testing::Test {
protected:
    std::int64_t frame() const { return Time::frameCount(); }
    Ticks now() const { return Time::ticks(); }
    void RunTo(std::int64_t frame) {
        while (Time::frameCount() < frame) app.Frame();
    }
    // Makes something happen in the Update of frame `at`.
    void During(std::int64_t at, std::function<void()> call) {
        GameObject::Create("hook")->AddComponent<FrameHook>(at, std::move(call));
    }

    App app;
    GameObject* object = GameObject::Create("piece");
    Transform& t = object->transform();
};

}  // namespace crumble::test
