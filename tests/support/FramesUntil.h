#pragma once

#include "platform/app/App.h"

namespace crumble::test {

// Runs the app's frames until `done` holds, at most `limit`; the frames it
// took, or -1 when it never held.
template <class Done>
int FramesUntil(App& app, Done done, int limit) {
    for (int frame = 0; frame < limit; ++frame) {
        if (done()) return frame;
        app.Frame();
    }
    return done() ? limit : -1;
}

}  // namespace crumble::test
