/*
 * Gives the asset tests a shared fixture folder, a log alias and a component that keeps notes on
 * its own waking. A fixture calls RegisterProbe during set-up, so templates that name "Probe" can
 * fill its public fields. Awake then copies some of those fields, which lets a test compare what
 * was there at wake time with what is there afterwards.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace crumble::test {

inline const std::filesystem::path kFixtures = CRUMBLE_ASSETS_FIXTURES;

using LogLines = LogCapture;

// A component with a field of each shape, which remembers what it saw when it woke.
class Probe : public Component {
public:
    int count = 0;
    double speed = 0;
    std::string label;
    Color tint;
    Vector2 offset;
    Ref<GameObject> target;
    Ref<Transform> self;
    Ref<Probe> closer;

    int awakes = 0;
    int enables = 0;
    std::string labelAtAwake;
    // Starts at a value other than count's default, so a wake that saw 0 differs from no wake at
    // all.
    int countAtAwake = -1;
    bool targetAtAwake = false;

protected:
    void Awake() override {
        ++awakes;
        labelAtAwake = label;
        countAtAwake = count;
        targetAtAwake = static_cast<bool>(target);
    }
    void OnEnable() override { ++enables; }
};

inline void RegisterProbe() {
    // A function-local static is initialised once per process, so each test's SetUp can call this
    // again without registering twice.
    static const bool registered = [] {
        ComponentRegistry::Register<Probe>("Probe", [](Probe& probe, TemplateFields& fields) {
            fields.Read("count", probe.count);
            fields.Read("speed", probe.speed);
            fields.Read("label", probe.label);
            fields.Read("tint", probe.tint);
            fields.Read("offset", probe.offset);
            fields.ReadRef("target", probe.target);
            fields.ReadRef("self", probe.self);
            fields.ReadRef("closer", probe.closer);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace crumble::test
