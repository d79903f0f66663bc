#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ticks.h"

namespace crumble {

class TemplateFields;

// On an effect template: hands the effect back to the ParticleManager once it
// has been active for longer than destroyTime, so an effect returns to the
// pool by itself. The count starts again from zero each time it comes back.
class FXSelfDestroy : public Component {
public:
    static constexpr float kDefaultDestroyTime = 5;  // seconds

    FXSelfDestroy() = default;
    FXSelfDestroy(const FXSelfDestroy& other) = default;

    // "destroyTime" (seconds).
    static void ReadFields(FXSelfDestroy& self, TemplateFields& fields);

    std::string path;                         // where it was spawned from; set by SpawnParticle
    float destroyTime = kDefaultDestroyTime;  // seconds active before it goes back

    // Game time accumulated since it last went back, in ticks so that 5 s of
    // 60 Hz frames is exactly 5 s.
    Ticks timer() const { return timer_; }

protected:
    void Update() override;

private:
    Ticks timer_ = 0;
};

}  // namespace crumble
