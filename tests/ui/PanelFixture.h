#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Canvas.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/framework/BaseUIPanel.h"
#include "ui/framework/FrameworkComponents.h"
#include "ui/framework/UIManager.h"

namespace crumble::test {

// A panel that counts what the registry and the refresh broadcast did to it.
template <UIType Kind>
class CountingPanel : public BaseUIPanel {
public:
    int shown = 0;
    int refreshed = 0;
    int closed = 0;
    void Show() override { ++shown; }
    void RefreshView() override { ++refreshed; }
    void OnClose() override {
        ++closed;
        BaseUIPanel::OnClose();
    }
    UIType GetUIType() const override { return Kind; }
};
using LevelInfoPanel = CountingPanel<UIType::LevelInfo>;
using StorePanel = CountingPanel<UIType::Store>;

// A headless app over a resource folder of the test's own with a few panel
// templates, the registry on a lasting object and the scene's panel canvas.
class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() {
        static const bool registered = [] {
            RegisterFrameworkComponents();
            ComponentRegistry::Register<LevelInfoPanel>("LevelInfoPanel", nullptr);
            ComponentRegistry::Register<StorePanel>("StorePanel", nullptr);
            return true;
        }();
        (void)registered;
        WritePanel("PanelLevelInfo", "LevelInfoPanel");
        WritePanel("PanelStore", "StorePanel");
        Write("Prefabs/UI/PanelRaycastMask.json",
              R"({"name": "PanelRaycastMask", "components": [{"type": "RectTransform"}]})");
        Settings settings = App::HeadlessSettings();
        settings.resourcesDir = folder_.path().string();
        app_.emplace(settings);
        registry_ = GameObject::Create("UIManager")->AddComponent<UIManager>();
        MakeCanvas();
    }

    App& app() { return *app_; }
    UIManager& registry() { return *registry_; }
    GameObject& canvas() { return *canvas_; }
    GameObject* MakeCanvas() {
        canvas_ = GameObject::Create(std::string(UIManager::kCanvasName));
        canvas_->AddComponent<Canvas>();
        return canvas_;
    }

    template <class Panel>
    static Panel* PanelOf(GameObject* object) {
        return object == nullptr ? nullptr : object->GetComponent<Panel>();
    }

    void Write(const std::string& relative, const std::string& text) const {
        folder_.Write(relative, text);
    }

    LogCapture log;

private:
    // A panel with a dimmed root, its content and a close button in it; the
    // template is stored inactive, as panels often are.
    void WritePanel(const std::string& name, const std::string& component) const {
        Write("Prefabs/UI/" + name + ".json", R"({"name": ")" + name + R"(", "active": false,
            "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": ")" +
                                                  component + R"("}],
            "children": [{"name": "Content", "components": [{"type": "RectTransform"}],
                "children": [{"name": "ButtonClose", "components": [
                    {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})");
    }

    TempFolder folder_;
    std::optional<App> app_;
    UIManager* registry_ = nullptr;
    GameObject* canvas_ = nullptr;
};

}  // namespace crumble::test
