#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"

namespace crumble {

class Button;
class GameObject;
class Image;

// The start screen. On the first visit of a run it preloads what the resource
// list names behind a progress bar and moves on to the level map 0.75 s after
// the last load has ended, or at the first tap after that; on later visits it
// waits for a tap. A load that fails counts as done (and is logged), so a bad
// entry never keeps the player at the start screen.
class UISplash : public Behaviour {
public:
    static constexpr std::string_view kMapScene = "LevelSelect";
    static constexpr float kMoveOnSeconds = 0.75f;

    Ref<Button> btnStart;
    Ref<GameObject> loadBar;
    Ref<Image> progressBar;
    Ref<Button> btnMusicOn;
    Ref<Button> btnMusicOff;
    Ref<Button> btnSoundOn;
    Ref<Button> btnSoundOff;
    std::string resFileListStr;
    int preLoadTotalCount = 0;
    int loadedCount = 0;
    int failedCount = 0;
    bool loadComplete = false;
    float timer = 0;
    bool quitNativeDialogShowing = false;

    void StartGame();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindSoundButtons();
    void ShowStartButton();
    void Preload();
    bool Tapped() const;

    bool started_ = false;
};

}  // namespace crumble
