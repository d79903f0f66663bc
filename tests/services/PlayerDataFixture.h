#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/sys/DateTime.h"
#include "platform/time/Clock.h"
#include "services/GameData.h"
#include "services/GameDataManager.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"
#include "support/TempFolder.h"

namespace crumble::test {

inline constexpr std::string_view kTestKey = "abcdefghijklmnopqrstuvwxyzabcdef";

inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, second).value();
}

// The wall clock follows the frame clock: whole seconds of game time after `start`. Made
// first, it updates before anything that reads the time in the same frame.
class WallClock : public Component {
public:
    explicit WallClock(DateTime start) : start_(start) { DateTime::SetNowForTests(start); }

protected:
    void Update() override {
        DateTime::SetNowForTests(start_.AddSeconds(Time::ticks() / kTicksPerSecond));
    }

private:
    DateTime start_;
};

// A headless app over a data folder of its own, with the preference store in it. The wall
// clock stands still at `Start()` unless a test makes it follow the frames.
class PlayerDataTest : public ::testing::Test {
protected:
    static DateTime Start() { return At(2026, 3, 1, 10, 0, 0); }

    PlayerDataTest() {
        DateTime::SetNowForTests(Start());
        app_.emplace();
    }
    ~PlayerDataTest() override {
        app_.reset();
        DateTime::ClearNowForTests();
    }

    App& app() { return *app_; }
    const std::filesystem::path& dataFolder() const { return folder_.path(); }
    std::filesystem::path saveFolder() const { return dataFolder() / "Save"; }
    std::filesystem::path saveFile() const { return saveFolder() / "GameData.sav"; }

    // A new run: a new app and world, so no service is registered any more.
    void Restart() {
        app_.reset();
        app_.emplace();
    }

    GameDataManager& StartService(GameDataManager::Switches switches = {}) {
        GameObject* object = GameObject::Create("GameDataManager");
        return *object->AddComponent<GameDataManager>(
            GameDataManager::Setup{dataFolder(), std::string(kTestKey), switches});
    }

    void FollowFrames() { GameObject::Create("WallClock")->AddComponent<WallClock>(Start()); }

    // The record in the save file as it stands, read with the test key.
    GameData SavedRecord() const {
        const Result<GameData> read = GameData::FromSaveText(ReadFile(saveFile()), kTestKey);
        EXPECT_TRUE(read.ok()) << read.error();
        return read.ok() ? read.value() : GameData{};
    }

    void PutSaveText(const std::string& text) const {
        std::filesystem::create_directories(saveFolder());
        WriteFile(saveFile(), text);
    }

    void PutSave(const GameData& record) const { PutSaveText(record.ToSaveText(kTestKey).value()); }

    // Counts "UI_Refresh" from now on.
    int& CountRefreshes() {
        refreshes_ = 0;
        MessageCenter::AddListener(MessageEvents::UI_Refresh, [this] { ++refreshes_; });
        return refreshes_;
    }

private:
    TempFolder folder_;
    Prefs prefs_{Files(folder_.path())};
    std::optional<App> app_;
    int refreshes_ = 0;
};

}  // namespace crumble::test
