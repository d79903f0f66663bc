#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Settings.h"
#include "services/GameDataManager.h"
#include "services/ResMgr.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/framework/FrameworkComponents.h"

namespace crumble::test {

// A headless app over a resource folder of the test's own (the loading
// overlay, whatever a test writes), with the resource loader, the player data
// on a folder of its own, and scenes that only say they were built.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() {
        static const bool registered = [] {
            RegisterFrameworkComponents();
            return true;
        }();
        (void)registered;
        Write("Prefabs/UI/CanvasLoading.json",
              R"({"name": "CanvasLoading", "components": [{"type": "UICanvasLoading"}]})");
    }

    // The start screen quiets the log of a player's build; the next test hears it all.
    ~MenuFixture() override { Log::SetMinimumLevel(Log::Level::Info); }

    // After the test has written its resources.
    void StartApp() {
        Settings settings = App::HeadlessSettings();
        settings.resourcesDir = resources_.path().string();
        app_.emplace(settings);
        log_.emplace();
        GameObject::Create("ResMgr")->AddComponent<ResMgr>(2);
        GameObject::Create("GameDataManager")
            ->AddComponent<GameDataManager>(
                GameDataManager::Setup{data_.path(), "abcdefghijklmnopqrstuvwxyzabcdef", {}});
        for (const char* scene : {"LevelSelect", "Play"}) {
            app_->scenes().RegisterScene(scene, [this, scene] {
                built_ += std::string(built_.empty() ? "" : " ") + scene;
                GameObject::Create(std::string(scene) + " root");
            });
        }
    }

    App& app() { return *app_; }
    const std::string& built() const { return built_; }
    static GameDataManager& player() { return *GameDataManager::Instance(); }

    void Write(const std::string& relative, const std::string& text) const {
        resources_.Write(relative, text);
    }

    // A folder of the shipped resources, copied into the test's own.
    void CopyShipped(const std::string& folder) const {
        const char* shipped = std::getenv("CRUMBLE_RESOURCES");
        const std::filesystem::path from =
            std::filesystem::path(shipped ? shipped : "resources") / folder;
        std::filesystem::copy(from, resources_.path() / folder,
                              std::filesystem::copy_options::recursive);
    }

    LogCapture& log() { return *log_; }

private:
    std::optional<LogCapture> log_;
    TempFolder resources_;
    TempFolder data_;
    std::optional<App> app_;
    std::string built_;
};

}  // namespace crumble::test
