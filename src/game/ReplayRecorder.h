#pragma once

#include <cstdint>
#include <fstream>

#include "game/Replay.h"
#include "game/ReplayReader.h"
#include "platform/core/Component.h"
#include "platform/core/Result.h"
#include "platform/sys/Settings.h"

namespace crumble {

// Writes what the player's pointer does on the board (--record FILE): the
// header first, then every press, drag and release of the primary button as
// the board sees it in a frame, in world units, frames counted from the
// level's first frame. A press that starts off the board is not the board's
// and is left out with its drag; a drag that leaves the board is written at
// the board's edge, so every line reads back. Each line is on disk once
// written, so a game that ends suddenly keeps its recording.
class ReplayRecorder : public Component {
public:
    // Makes the recorder, kept across scene loads, with its file started; the
    // error says why the file cannot be written.
    static Status Begin(const Settings& settings, ReplayReader::BoardExtent board);

    // The world point kept on the board: its nearest point on the board's edge
    // when outside.
    static Vector2 OnBoard(Vector2 world, ReplayReader::BoardExtent board);

protected:
    void Update() override;

private:
    void Write(ReplayEvent::Type type, Vector2 world);
    void Press(Vector2 world);
    void Release(Vector2 world);

    std::ofstream out_;
    ReplayReader::BoardExtent board_;
    std::int64_t firstFrame_ = -1;  // the level's first frame, once it came
    int frame_ = 0;
    bool pressing_ = false;  // a press on the board is being written
    Vector2 last_;
    bool failed_ = false;
};

}  // namespace crumble
