#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "LevelInfoFixture.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/MenuBridge.h"

namespace crumble::test {

// The shipped panels over the services they reach, with the menus' bridge in
// place, so a rewarded video's coins open the real reward summary.
class MetaPanelsFixture : public LevelInfoFixture {
protected:
    explicit MetaPanelsFixture(AdService::Options ads = {true, true, true})
        : LevelInfoFixture(ads) {
        MenuBridge::Ensure();
    }

    // Opens a registry panel and runs its first frame; fails the test when it cannot.
    template <class Panel>
    Panel* Open(UIType kind) {
        GameObject* object = panels().ShowAndGetPanel(kind);
        app().Frame();
        Panel* panel = object == nullptr ? nullptr : object->GetComponent<Panel>();
        if (panel == nullptr)
            ADD_FAILURE() << "the panel of kind " << static_cast<int>(kind) << " did not open";
        return panel;
    }
    template <class Panel>
    static Panel* Opened(UIType kind) {
        GameObject* object = panels().GetPanel(kind);
        return object == nullptr ? nullptr : object->GetComponent<Panel>();
    }
    static bool IsOpen(UIType kind) { return panels().GetPanel(kind) != nullptr; }

    // A child's component below `root`; fails the test when it is missing.
    template <class T>
    static T& Part(const GameObject& root, std::string_view path) {
        Transform* at = root.transform().Find(path);
        T* part = at == nullptr ? nullptr : at->gameObject().GetComponent<T>();
        if (part == nullptr) {
            ADD_FAILURE() << "no " << path << " below " << root.name();
            throw std::runtime_error("missing part");
        }
        return *part;
    }
    static bool Shown(const GameObject& root, std::string_view path) {
        const Transform* at = root.transform().Find(path);
        return at != nullptr && at->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const GameObject& root, std::string_view path) {
        return Part<Text>(root, path).text();
    }
    static void Press(const GameObject& root, std::string_view path) {
        Part<Button>(root, path).onClick().Invoke();
    }
    // Seconds of game time, in frames.
    void RunSeconds(double seconds) { app().RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // The cells the reward summary shows: each one's amount text, in order.
    static std::vector<std::string> SummaryCells() {
        std::vector<std::string> cells;
        GameObject* summary = panels().GetPanel(UIType::VideoReward);
        if (summary == nullptr) return cells;
        const Transform* grid = summary->transform().Find("Content/Grid");
        for (int i = 0; grid != nullptr && i < grid->childCount(); ++i) {
            if (auto* text = FindPartText(grid->GetChild(i)->gameObject()))
                cells.push_back(text->text());
        }
        return cells;
    }
    // An object of a shipped template, made under the panel canvas.
    static GameObject* Make(std::string_view templatePath) {
        const auto prefab = ResMgr::Load<ObjectTemplate>(templatePath);
        GameObject* canvas = GameObject::Find(UIManager::kCanvasName);
        return prefab && canvas != nullptr ? prefab->Instantiate(&canvas->transform()) : nullptr;
    }

private:
    static Text* FindPartText(const GameObject& cell) {
        const Transform* text = cell.transform().Find("Text");
        return text == nullptr ? nullptr : text->gameObject().GetComponent<Text>();
    }
};

// The same with no rewarded video ever ready.
class MetaPanelsWithoutVideosFixture : public MetaPanelsFixture {
protected:
    MetaPanelsWithoutVideosFixture() : MetaPanelsFixture({false, true, true}) {}
};

}  // namespace crumble::test
