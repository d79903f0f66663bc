#pragma once

#include <string>
#include <vector>

#include "pieces/BoardFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace crumble::test {

// A board under a main camera that sees the whole of it, with the player's
// pointer driven through the input queue at the screen point of a world
// position, as the play scene reads it.
class SwapFixture : public BoardFixture {
protected:
    // Frames a press needs to be a first press again (the double-tap window is 0.39 s).
    static constexpr int kPastDoubleTap = 30;
    // Frames of one 0.2-s swap slide at 60 Hz.
    static constexpr int kSlideFrames = 12;

    SwapFixture() {
        GameObject* view = GameObject::Create("Main Camera");
        view->transform().SetPosition({0, 0, -10});
        camera_ = view->AddComponent<Camera>();
        camera_->SetOrthographicSize(12);
        camera_->SetMain(true);
    }

    // Builds the board with `moves` moves (and `shape`'s changes to the
    // model) and lets the double-tap window of the first press pass.
    Board& Play(const std::vector<std::string>& rows, int colours = 6, int moves = 20,
                void (*shape)(LevelLoader&) = nullptr) {
        Board& built = Build(rows, colours, [moves, shape](LevelLoader& model) {
            model.moves = moves;
            if (shape) shape(model);
        });
        Frames(kPastDoubleTap);
        return built;
    }

    Camera& camera() { return *camera_; }
    // Where a piece shows on the board, its depth left aside.
    static Vector2 XY(Vector3 world) { return {world.x, world.y}; }
    Vector3 At(int i, int j) { return Cell(i, j).transform().position(); }
    Vector2 ScreenOf(Vector3 world) {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    void PointerTo(Vector3 world) { Input::InjectPointerMove(ScreenOf(world)); }
    void PressAt(Vector3 world) {
        PointerTo(world);
        Input::InjectPointerDown(ScreenOf(world));
    }
    void ReleaseAt(Vector3 world) {
        PointerTo(world);
        Input::InjectPointerUp(ScreenOf(world));
    }
    // One press on the cell, applied in the next frame.
    void Tap(int i, int j) {
        PressAt(At(i, j));
        Frames(1);
        ReleaseAt(At(i, j));
        Frames(1);
    }
    // Press on (i, j), move the pointer onto (i + di, j + dj), release there;
    // the drag is read in the frames between.
    void Drag(int i, int j, int di, int dj) {
        PressAt(At(i, j));
        Frames(1);
        PointerTo(At(i + di, j + dj));
        Frames(1);
        ReleaseAt(At(i + di, j + dj));
        Frames(1);
    }

private:
    Camera* camera_ = nullptr;
};

}  // namespace crumble::test
