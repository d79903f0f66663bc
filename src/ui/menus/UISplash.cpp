/*
 * Runs the start screen: it preloads the listed assets with a progress bar, then opens the map.
 * Awake must come first, because it reads the list that Start hands to Preload. Load callbacks
 * just raise counters; Update compares them with the total each frame and, when all have ended,
 * marks the shared GameDataManager as loaded. From then on a short timer or a tap calls StartGame.
 * When the screen is opened again with that mark set, Start shows the button instead and the
 * screen waits for a tap.
 */
#include "ui/menus/UISplash.h"

#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/GameDataManager.h"
#include "services/LoadListener.h"
#include "services/ResMgr.h"
#include "services/StaticConfigManager.h"
#include "ui/menus/ResFileList.h"

namespace crumble {

namespace {

ResMgr::AssetType AssetTypeOf(ResFileList::Kind kind) {
    switch (kind) {
        case ResFileList::Kind::AudioClip:
            return ResMgr::AssetType::Of<AudioClip>();
        case ResFileList::Kind::AnimatorController:
            return ResMgr::AssetType::Of<AnimatorController>();
        case ResFileList::Kind::Sprite:
            return ResMgr::AssetType::Of<Sprite>();
        case ResFileList::Kind::Text:
            return ResMgr::AssetType::Of<TextAsset>();
        case ResFileList::Kind::ObjectTemplate:
            break;
    }
    // Reached for ObjectTemplate, and it also gives a kind outside the listed ones a defined
    // result.
    return ResMgr::AssetType::Of<ObjectTemplate>();
}

bool PreloadDone() {
    const GameDataManager* data = GameDataManager::Instance();
    // Without a data manager this stays false, so taps do nothing and the timer in Update is what
    // leaves the screen.
    return data != nullptr && data->loadedResources;
}

}  // namespace

void UISplash::Awake() {
    App& app = App::Current();
    if (app.hasWindow()) app.SetWindowSize(480, 800);
    // A player's build keeps quiet but for warnings and errors: a save that cannot
    // be written, or a window that was taken away, must still be told.
    if (!app.settings().dev) Log::SetMinimumLevel(Log::Level::Warning);
    // Hidden until ShowStartButton, which Start calls only when the assets were loaded earlier;
    // during a preload the bar is shown instead.
    if (btnStart) btnStart->gameObject().SetActive(false);
    if (const auto list = ResMgr::Load<TextAsset>(ResFileList::kResourceName)) {
        resFileListStr = list->text();
    }
    FindSoundButtons();
}

void UISplash::FindSoundButtons() {
    const auto find = [this](std::string_view path) -> Button* {
        Transform* at = transform().Find(path);
        return at == nullptr ? nullptr : at->gameObject().GetComponent<Button>();
    };
    btnMusicOn = find("Panel/TopBar/ButtonMusicOn");
    btnMusicOff = find("Panel/TopBar/ButtonMusicOff");
    btnSoundOn = find("Panel/TopBar/ButtonSoundOn");
    btnSoundOff = find("Panel/TopBar/ButtonSoundOff");
    if (btnMusicOn) {
        btnMusicOn->onClick().AddListener(*this, [] {
            AudioManager* audio = AudioManager::Instance();
            if (audio == nullptr) return;
            // The direction comes from the manager's current state, so this one button switches
            // the music both off and on.
            audio->bgmOff ? audio->BGMTurnOn() : audio->BGMTurnOff();
        });
    }
    if (btnSoundOn) {
        btnSoundOn->onClick().AddListener(*this, [] {
            AudioManager* audio = AudioManager::Instance();
            if (audio == nullptr) return;
            audio->soundOff ? audio->SoundTurnOn() : audio->SoundTurnOff();
        });
    }
}

void UISplash::Start() {
    (void)StaticConfigManager::Instance();
    if (PreloadDone()) {
        ShowStartButton();
    } else {
        Preload();
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGMMenu();
    if (btnStart) {
        if (Text* label = btnStart->gameObject().GetComponentInChildren<Text>()) {
            Tween::Fade(*label, 0, 1.5).SetEase(Ease::InOutBack).SetLoops(-1, LoopType::Yoyo);
        }
    }
}

void UISplash::ShowStartButton() {
    if (btnStart) btnStart->gameObject().SetActive(true);
    if (loadBar) loadBar->SetActive(false);
}

void UISplash::Preload() {
    ResMgr* loader = ResMgr::Instance();
    if (loader == nullptr)
        Log::Error("start screen: there is no resource loader; nothing is preloaded");
    for (const ResFileList::Entry& entry : ResFileList::Parse(resFileListStr)) {
        // Every entry is counted, and the loop ends inside Start, so Update compares against the
        // full total.
        ++preLoadTotalCount;
        if (loader == nullptr) {
            // With no loader each entry counts as failed, so ten entries end as ten failures and
            // the screen still moves on.
            ++failedCount;
            continue;
        }
        // A load may end after this screen is gone, so the callbacks hold a Ref and test it before
        // touching the counters.
        const Ref<UISplash> self(this);
        auto listener = std::make_shared<LoadListener>(
            [self](const ResMgr::Asset&) {
                if (self) ++self->loadedCount;
            },
            [self, name = entry.name] {
                Log::Error("start screen: '", name,
                           "' could not be preloaded; going on without it");
                // A failure counts as ended too; otherwise one bad asset would hold the bar below
                // full and the screen would not finish.
                if (self) ++self->failedCount;
            });
        loader->LoadAsset(entry.name, std::move(listener), AssetTypeOf(entry.kind), true);
    }
}

void UISplash::Update() {
    // Checked before loadComplete can be set further down, so the wait starts on the frame after
    // the last load ended.
    if (loadComplete) {
        timer += static_cast<float>(Time::deltaTime());
        if (timer >= kMoveOnSeconds) StartGame();
    }
    if (PreloadDone() && Tapped()) StartGame();
    if (!PreloadDone() && !loadComplete) {
        const int ended = loadedCount + failedCount;
        if (progressBar) {
            // With nothing to load the bar is full, which also avoids dividing by 0. Three loaded
            // and one failed out of eight fill it to 0.5.
            progressBar->SetFillAmount(
                preLoadTotalCount == 0 ? 1.0f : static_cast<float>(ended) / preLoadTotalCount);
        }
        if (ended >= preLoadTotalCount) {
            // Kept apart from the manager's flag so this block stops and the timer runs even when
            // there is no manager to mark.
            loadComplete = true;
            if (GameDataManager* data = GameDataManager::Instance()) data->loadedResources = true;
        }
    }
}

bool UISplash::Tapped() const {
    return Input::GetMouseButtonDown(0) || Input::touchCount() > 0;
}

void UISplash::StartGame() {
    // The timer and a tap can both fire in one frame, and Update may run again before the scene
    // changes; the flag lets the click sound and the scene load happen once.
    if (started_) return;
    started_ = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundButtonClick();
    SceneManager::LoadScene(std::string(kMapScene));
}

}  // namespace crumble
