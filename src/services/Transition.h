#pragma once

#include <functional>
#include <string>

#include "platform/time/Behaviour.h"
#include "platform/time/Routine.h"

namespace crumble {

// The scene changer: LoadLevel makes an object of its own, kept across the
// change, that waits a moment, loads the scene, calls back, and goes. It
// draws nothing.
//
// Timing from the call, in game time: the scene is asked for 0.5 s later and
// loads at the end of that frame; the callback runs 0.2 s after the request,
// and the object is gone at the end of the frame 0.5 s after that (1.2 s in
// all). The level model's "loading" flag is cleared by the scene-loaded event
// itself, so it is never cleared early on a slow load nor left set when the
// load is refused.
class Transition : public Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr float kWaitBeforeLoad = 0.5f;  // seconds
    static constexpr float kWaitBeforeCallback = 0.2f;
    static constexpr float kWaitBeforeEnd = 0.5f;

    static void LoadLevel(const std::string& levelName);
    static void LoadLevel(const std::string& levelName, Callback onLoaded);

    // The level model lives above the services: it tells the changer here how
    // to clear its "loading" flag, and takes the hook back when it goes. With
    // no hook there is no flag to clear.
    static void SetLoadingFlagClearer(Callback clear);

    Transition() = default;
    Transition(const Transition&) = delete;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Run(std::string levelName, Callback onLoaded);
    // Asks for the scene and listens for its load; false when there is no such scene.
    bool BeginLoad(const std::string& levelName);
    void StopListening();
    static void ClearLoadingFlag();

    int sceneLoadedId_ = 0;  // our scene-loaded subscription, 0 when none
};

}  // namespace crumble
