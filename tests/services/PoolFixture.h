#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/time/Clock.h"
#include "services/FXSelfDestroy.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace crumble::test {

// A headless app over a resource folder of the test's own, holding small
// effect and skeleton templates that carry the pools' components.
class PoolFixture : public ::testing::Test {
protected:
    // An effect whose root and a grandchild both have a particle system that
    // waits to be played, and which hands itself back after its time.
    static constexpr const char* kSelfReturning = "Effects/Common/effect_collect";
    // An effect with no self-return: it lives until handed back or destroyed.
    static constexpr const char* kPlain = "Effects/Common/effect_plain";
    static constexpr const char* kFlight = "Effects/Common/effect_same_fly1";
    static constexpr const char* kBoardSkeleton = "Prefabs/SpineAnim/SpineSymbol";
    static constexpr const char* kMenuSkeleton = "Prefabs/SpineAnim/SpineImageGroup";

    PoolFixture() {
        static const bool registered = [] {
            ComponentRegistry::Register<FXSelfDestroy>("FXSelfDestroy", &FXSelfDestroy::ReadFields);
            return true;
        }();
        (void)registered;
        Write("Effects/Test/puff.fx.json",
              R"({"duration": 1, "bursts": [{"time": 0, "count": 4}], "lifetime": [2, 2],
                  "speed": [0, 0]})");
        Write(std::string(kSelfReturning) + ".json", R"({
            "name": "effect_collect",
            "components": [ {"type": "FXSelfDestroy", "destroyTime": 5},
                            {"type": "ParticleSystem", "effect": "Effects/Test/puff",
                             "playOnAwake": false} ],
            "children": [ {"name": "Sparks", "children": [
                {"name": "Grain", "components": [
                    {"type": "ParticleSystem", "effect": "Effects/Test/puff",
                     "playOnAwake": false} ]} ]} ]})");
        Write(std::string(kPlain) + ".json", R"({"name": "effect_plain"})");
        Write(std::string(kFlight) + ".json",
              R"({"name": "effect_same_fly1", "components": [{"type": "FXSelfDestroy"}]})");
        // Slots without pictures: the pools care about skins and tracks, not looks.
        Write("Animations/Test/symbol.skel.json", R"({
            "skins": { "default": [ {"slot": "body", "order": 0, "sprite": null} ],
                       "bomb3": [], "row0": [], "g": [], "g1": [], "g2": [] },
            "animations": { "normal": { "length": 1, "curves": [
                { "path": "body", "property": "position",
                  "keys": [ {"time": 0, "value": [0, 0]}, {"time": 1, "value": [0, 6]} ] } ] } } })");
        const char* skeleton =
            R"({"name": "%s", "components": [{"type": "SkeletonAnimation",
                 "skeleton": "Animations/Test/symbol", "order": 7}]})";
        Write(std::string(kBoardSkeleton) + ".json", Named(skeleton, "SpineSymbol"));
        Write(std::string(kMenuSkeleton) + ".json", Named(skeleton, "SpineImageGroup"));
        Settings settings = App::HeadlessSettings();
        settings.resourcesDir = folder_.path().string();
        app_.emplace(settings);
    }

    App& app() { return *app_; }
    static Ticks Now() { return Clock::Current().time(); }

    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = folder_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    LogCapture log;

private:
    static std::string Named(std::string text, const std::string& name) {
        text.replace(text.find("%s"), 2, name);
        return text;
    }

    TempFolder folder_;
    std::optional<App> app_;
};

}  // namespace crumble::test
