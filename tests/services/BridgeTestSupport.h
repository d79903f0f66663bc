#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/WavBytes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "services/BridgePanels.h"
#include "support/TempFolder.h"

namespace crumble::test {

// A resource folder of the test's own, filled file by file.
class ResourceFolder {
public:
    const std::filesystem::path& path() const { return folder_.path(); }

    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(path() / relative); }

    // A silent mono clip of exactly `frames` samples at 8 kHz: 8,000 a second.
    void WriteClip(const std::string& resourcePath, std::int64_t frames) const {
        WavLayout wav;
        wav.frequency = 8000;
        wav.frames = frames;
        const std::vector<std::uint8_t> bytes = WavBytes(wav);
        Write(resourcePath + ".wav", std::string(bytes.begin(), bytes.end()));
    }
    void WriteClipSeconds(const std::string& resourcePath, double seconds) const {
        WriteClip(resourcePath, static_cast<std::int64_t>(seconds * 8000));
    }

    Settings AppSettings() const {
        Settings settings = App::HeadlessSettings();
        settings.resourcesDir = path().string();
        return settings;
    }

private:
    TempFolder folder_;
};

// Sound that goes nowhere and writes down every voice started. Made after the
// app, it is the current backend until it goes.
class RecordingAudio final : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        bool loop;
        float volume;
    };

    const char* name() const override { return "recording"; }
    Result<std::unique_ptr<AudioClip::Decoded>> Decode(std::span<const std::uint8_t>,
                                                       const std::string&) override {
        return std::unique_ptr<AudioClip::Decoded>();
    }
    VoiceId Start(const AudioClip& clip, bool loop, float volume) override {
        voices.push_back({clip.name(), loop, volume});
        return ++lastVoice_;
    }
    void SetVolume(VoiceId, float) override {}
    void SetPaused(VoiceId, bool) override {}
    void Stop(VoiceId) override {}
    void Release(VoiceId) override {}

    // Names of the clips played once, in order.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> names;
        for (const Voice& voice : voices) {
            if (!voice.loop) names.push_back(voice.clip);
        }
        return names;
    }

    std::vector<Voice> voices;

private:
    VoiceId lastVoice_ = kNoVoice;
};

// The panels the bridge reaches, until the real registry exists: it writes
// down every call, and its reward summary opens only when `rewardPanelCanOpen`.
class RecordingPanels : public Component, public BridgePanels {
public:
    struct RewardLine {
        VideoRewardType type;
        int amount;
        bool operator==(const RewardLine&) const = default;
    };

    bool OpenVideoRewardPanel() override {
        ++rewardPanelOpenings;
        return rewardPanelCanOpen;
    }
    void AddVideoRewardItem(VideoRewardType type, int amount) override {
        rewardLines.push_back({type, amount});
    }
    void SetVideoRewardItems(const RewardList& items) override {
        rewardLines.clear();
        for (const auto& [type, amount] : items) rewardLines.push_back({type, amount});
        ++rewardListsReplaced;
    }
    void RefreshRankIfOpen() override { ++rankRefreshes; }
    void ClearQuitDialogShowing() override { ++quitDialogCleared; }
    void DisableVideoButton(GameObject& button) override {
        disabledButtons.push_back(button.name());
        button.SetActive(false);
    }

    bool rewardPanelCanOpen = true;
    int rewardPanelOpenings = 0;
    std::vector<RewardLine> rewardLines;
    int rewardListsReplaced = 0;
    int rankRefreshes = 0;
    int quitDialogCleared = 0;
    std::vector<std::string> disabledButtons;
};

}  // namespace crumble::test
