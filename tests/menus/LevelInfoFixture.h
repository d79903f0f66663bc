/*
 * Starts a headless app with its long-lived services, then enters "LevelSelect" so that the panel
 * registry exists before a derived test begins. Services sit on objects kept across scene changes,
 * while a scene's builder makes the registry and the canvas. Tests move between scenes with
 * EnterScene and reach the current objects through the accessors.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/AdService.h"
#include "platform/ui/Canvas.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"
#include "services/ResMgr.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/MenuComponents.h"

namespace crumble::test {

// A headless app over the shipped resources with the services the meta-game
// panels reach (player data on a folder of its own, the level model, the
// stand-in advertising service and its bridge). The scenes "LevelSelect" and
// "Play" each build only the panel canvas and the panel registry.
class LevelInfoFixture : public ::testing::Test {
protected:
    explicit LevelInfoFixture(AdService::Options ads = {true, true, true}) {
        // The static local runs both registrations once per process, however many tests construct
        // this fixture.
        static const bool registered = [] {
            RegisterFrameworkComponents();
            RegisterMenuComponents();
            return true;
        }();
        (void)registered;
        app_.emplace(App::HeadlessSettings());
        log_.emplace();
        // Keep marks the object to outlive scene changes; without it the load at the end of this
        // constructor would take the services away.
        Keep(GameObject::Create("ResMgr"))->AddComponent<ResMgr>(2);
        Keep(GameObject::Create("GameDataManager"))
            ->AddComponent<GameDataManager>(
                GameDataManager::Setup{data_.path(), "abcdefghijklmnopqrstuvwxyzabcdef", {}});
        model_ = Keep(GameObject::Create("LevelLoader"))->AddComponent<LevelLoader>();
        Keep(GameObject::Create("AdService"))->AddComponent<AdService>(ads);
        Keep(GameObject::Create("AndroidSDKManager"))->AddComponent<AndroidSDKManager>();
        for (const char* scene : {"LevelSelect", "Play"}) {
            app_->scenes().RegisterScene(scene, [] {
                GameObject::Create("UIManager")->AddComponent<UIManager>();
                GameObject::Create(std::string(UIManager::kCanvasName))->AddComponent<Canvas>();
            });
        }
        EnterScene("LevelSelect");
    }

    ~LevelInfoFixture() override { Log::SetMinimumLevel(Log::Level::Info); }

    void EnterScene(const std::string& name) {
        // The load is a request that the following frame carries out, so the scene's objects can
        // be used on return.
        app_->scenes().RequestLoad(name);
        app_->Frame();
    }

    App& app() { return *app_; }
    LogCapture& log() { return *log_; }
    LevelLoader& model() { return *model_; }
    static GameDataManager& player() { return *GameDataManager::Instance(); }
    static UIManager& panels() { return *UIManager::Instance(); }
    static const std::string& scene() { return SceneManager::ActiveSceneName(); }

private:
    static GameObject* Keep(GameObject* object) {
        GameObject::DontDestroyOnLoad(object);
        return object;
    }

    // Declared before the app, so destroyed after it: the player data keeps its folder until the
    // app is gone.
    TempFolder data_;
    std::optional<App> app_;
    std::optional<LogCapture> log_;
    // Borrowed from the LevelLoader object, which lives in the app.
    LevelLoader* model_ = nullptr;
};

}  // namespace crumble::test
