/*
 * Turns each frame's mouse state into lines of a replay file. Begin starts the file with its
 * header; after that Update works out the frame number and the world point and hands them through
 * Press, Release or its own move check to Write, which appends one event. The flag pressing_ ties
 * these together: moves and releases are written only while a press that began on the board is
 * open.
 */
#include "game/ReplayRecorder.h"

#include <algorithm>

#include "game/PlayScene.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

namespace crumble {

Status ReplayRecorder::Begin(const Settings& settings, ReplayReader::BoardExtent board) {
    GameObject* holder = GameObject::Create("Replay recorder");
    GameObject::DontDestroyOnLoad(holder);
    auto* recorder = holder->AddComponent<ReplayRecorder>();
    recorder->board_ = board;
    recorder->out_.open(settings.record, std::ios::binary | std::ios::trunc);
    recorder->out_ << ReplayText::Header(settings.seed, settings.level, settings.levelFile);
    // Flushing now brings a failed write into the stream's state before the test below, not at the
    // first event.
    recorder->out_.flush();
    if (!recorder->out_) {
        GameObject::Destroy(holder);
        return Status::Failure("cannot write the recording " + settings.record);
    }
    return {};
}

Vector2 ReplayRecorder::OnBoard(Vector2 world, ReplayReader::BoardExtent board) {
    // The board reaches half its size to each side of the origin: 8 columns of 2 units let x run
    // from -8 to 8.
    const float halfWidth = static_cast<float>(board.columns) * board.nodeSize / 2;
    const float halfHeight = static_cast<float>(board.rows) * board.nodeSize / 2;
    return {std::clamp(world.x, -halfWidth, halfWidth),
            std::clamp(world.y, -halfHeight, halfHeight)};
}

void ReplayRecorder::Update() {
    // The level starts with the first frame of the play scene.
    if (firstFrame_ < 0) {
        if (App::Current().scenes().activeSceneName() != PlayScene::kName) return;
        // This frame becomes frame 0: if the clock stands at 12 here, an event at clock 15 is
        // written as frame 3.
        firstFrame_ = Time::frameCount();
    }
    const Camera* camera = Camera::main();
    if (!camera) return;
    frame_ = static_cast<int>(Time::frameCount() - firstFrame_);
    const Vector3 point = camera->ScreenToWorldPoint(Input::mousePosition());
    const Vector2 world{point.x, point.y};
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    if (down && up) {
        // Both edges in one frame: a tap, or a release and a new press.
        if (held) {
            // The button is still down, so the release ends the older press. In the other order
            // pressing_ would end up false and the new drag would be lost.
            Release(world);
            Press(world);
        } else {
            Press(world);
            Release(world);
        }
    } else if (down) {
        Press(world);
    } else if (up) {
        Release(world);
    } else if (held && pressing_) {
        // The clamped point is compared, so a pointer that wanders outside without changing its
        // nearest edge point adds no lines.
        const Vector2 kept = OnBoard(world, board_);
        if (kept.x != last_.x || kept.y != last_.y) Write(ReplayEvent::Type::Move, kept);
    }
}

void ReplayRecorder::Press(Vector2 world) {
    pressing_ = ReplayReader::OnBoard(world, board_);
    if (pressing_) Write(ReplayEvent::Type::Down, world);
}

void ReplayRecorder::Release(Vector2 world) {
    if (pressing_) Write(ReplayEvent::Type::Up, OnBoard(world, board_));
    pressing_ = false;
}

void ReplayRecorder::Write(ReplayEvent::Type type, Vector2 world) {
    last_ = world;
    out_ << ReplayText::Event({frame_, type, world, 0});
    out_.flush();
    if (!out_ && !failed_) {
        failed_ = true;
        Log::Error("the recording could not be written on; it ends at frame ", frame_);
    }
}

}  // namespace crumble
