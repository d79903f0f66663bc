#include "services/AudioManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/time/Clock.h"
#include "services/LoadListener.h"
#include "services/ResMgr.h"

namespace crumble {
namespace {

constexpr float kFadedOut = 0.02f;
constexpr float kFadedIn = 0.98f;

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Ticks RealNow() {
    return Clock::Current().realTime();
}

}  // namespace

AudioManager::AudioManager() : AudioManager(Setup{}) {}

AudioManager::AudioManager(Setup setup) : bgmOff(setup.bgmOff), soundOff(setup.soundOff) {}

AudioManager* AudioManager::Instance() {
    return SingleInstance<AudioManager>::Get();
}

void AudioManager::Awake() {
    if (!SingleInstance<AudioManager>::Claim(*this)) return;
    musicSource_ = gameObject().AddComponent<AudioSource>();
    effectSource_ = gameObject().AddComponent<AudioSource>();
    musicSource_->SetLoop(true);
    if (bgmOff) BGMTurnOff();
    if (soundOff) SoundTurnOff();
}

void AudioManager::OnDestroy() {
    SingleInstance<AudioManager>::Release(*this);
}

// --- switches ---

void AudioManager::BGMTurnOff() {
    bgmOff = true;
    if (!musicSource_) return;
    musicSource_->Pause();
    if (music_ == Music::Playing) music_ = Music::Paused;
}

void AudioManager::BGMTurnOn() {
    bgmOff = false;
    if (!musicSource_) return;
    if (music_ == Music::Paused) {
        musicSource_->UnPause();
        music_ = Music::Playing;
    } else if (music_ == Music::Stopped && musicSource_->clip()) {
        musicSource_->Play();
        music_ = Music::Playing;
    }
}

void AudioManager::SoundTurnOff() {
    soundOff = true;
    if (effectSource_) effectSource_->SetVolume(0);
}

void AudioManager::SoundTurnOn() {
    soundOff = false;
    if (effectSource_) effectSource_->SetVolume(1);
}

// --- music ---

void AudioManager::PlayBGM(std::string_view path, bool loop) {
    if (bgmOff || loop || !musicSource_) return;
    const std::shared_ptr<AudioClip> clip = Resources::Load<AudioClip>(path);
    if (!clip) return;  // logged with the path
    // A cross-fade still under way goes on: the jingles come at a level's end,
    // long after the fade that began it has finished.
    musicSource_->Stop();
    music_ = Music::Stopped;
    musicSource_->PlayOneShot(clip);
}

// Cross-fades to one clip all run side by side; one to another clip ends the
// older ones first, since an older fade-in and a newer fade-out would undo
// each other's steps for ever and the new music would never start.
void AudioManager::CrossFadeBGM(std::string_view path) {
    std::erase_if(crossFades_, [](const RoutineHandle& fade) { return !fade.running(); });
    if (crossFadeTarget_ != path) {
        for (RoutineHandle& fade : crossFades_) StopRoutine(fade);
        crossFades_.clear();
    }
    const bool joined = !crossFades_.empty();
    crossFadeTarget_ = path;
    crossFades_.push_back(StartRoutine(CrossFade(std::string(path), joined)));
}

std::size_t AudioManager::crossFadesRunning() const {
    return static_cast<std::size_t>(
        std::count_if(crossFades_.begin(), crossFades_.end(),
                      [](const RoutineHandle& fade) { return fade.running(); }));
}

bool AudioManager::IsCurrentMusic(std::string_view path) const {
    const AudioSource* music = musicSource_.get();
    return music_ == Music::Playing && music && music->clip() &&
           music->clip()->name() == FileName(path);
}

Routine AudioManager::CrossFade(std::string path, bool joined) {
    // Already playing: no switch. A fade-in that a cross-fade to another clip
    // cut short is finished, unless one to this clip is still at work on it.
    if (IsCurrentMusic(path)) {
        while (!joined && FadeInStep()) co_await Wait(kFadeStep);
        co_return;
    }
    if (bgmOff) co_return;
    if (music_ == Music::Playing) {
        while (FadeOutStep()) co_await Wait(kFadeStep);
    }
    const auto arrival = std::make_shared<Arrival>();
    FetchClipLater(path, arrival);
    // A clip that cannot load never arrives (the loader logs it): the music
    // stays faded out, and a later cross-fade to another clip ends this wait.
    while (!arrival->clip) co_await Wait(kFadeStep);
    if (!musicSource_) co_return;
    musicSource_->SetClip(arrival->clip);
    musicSource_->Stop();
    if (bgmOff) {
        // Switched off meanwhile: BGMTurnOn starts the new clip at full volume.
        music_ = Music::Stopped;
        musicSource_->SetVolume(1);
        co_return;
    }
    musicSource_->Play();
    music_ = Music::Playing;
    while (FadeInStep()) co_await Wait(kFadeStep);
}

// One step of a fade: the volume moves by the last frame's duration. False once done.
bool AudioManager::FadeOutStep() {
    if (!musicSource_ || musicSource_->volume() <= kFadedOut) return false;
    musicSource_->SetVolume(musicSource_->volume() - static_cast<float>(Time::deltaTime()));
    return true;
}

bool AudioManager::FadeInStep() {
    if (!musicSource_ || musicSource_->volume() >= kFadedIn) return false;
    musicSource_->SetVolume(musicSource_->volume() + static_cast<float>(Time::deltaTime()));
    return true;
}

// --- sound effects ---

void AudioManager::PlaySound(std::string_view path) {
    if (soundOff || !effectSource_) return;
    const std::shared_ptr<AudioClip> clip = FetchClip(path);
    if (!clip) return;
    const Ticks now = RealNow();
    const auto found = rules_.find(path);
    if (found == rules_.end()) {
        rules_.emplace(std::string(path),
                       AudioRuntimeData(clip, std::string(path), now, {}, 0, 1, -1));
        effectSource_->PlayOneShot(clip, 1);
        return;
    }
    AudioRuntimeData& rule = found->second;
    // Dropped, not delayed; a dropped sound keeps its window where it was.
    if (rule.TooSoonAt(now)) return;
    for (const std::string& louder : rule.listPriorityClip) {
        const auto other = rules_.find(louder);
        if (other != rules_.end() && other->second.SoundingAt(now)) return;
    }
    effectSource_->PlayOneShot(clip, rule.volumeScale);
    rule.lastedPlayTime = now;
}

void AudioManager::PlaySoundCombo(int combo) {
    if (combo < 1 || combo > 6) return;
    PlaySound(std::string(kComboPrefix) + std::to_string(combo));
}

// --- the rule table ---

void AudioManager::Init() {
    if (inited || ResMgr::Instance() == nullptr) return;
    const std::string bombLine = "Sound/sound_tool_bomb_line";
    const std::string bomb = "Sound/sound_tool_bomb1";
    const std::string line = "Sound/sound_tool_line";
    const std::string create = "Sound/sound_create";
    const std::vector<std::string> specials = {bomb, line, bombLine};
    AddRule(bombLine, 0.1, -1, {});
    AddRule(bomb, 0.09, 0.5, {bombLine});
    AddRule(line, 0.09, 0.5, {bombLine});
    AddRule("Sound/sound_clear_stone", 0.09, -1, {bombLine});
    for (int combo = 0; combo <= 7; ++combo) {
        std::vector<std::string> louder = specials;
        if (combo <= 1) louder.push_back(create);
        AddRule(std::string(kComboPrefix) + std::to_string(combo), 0.09, -1, std::move(louder));
    }
    AddRule("Sound/sound_collect", 0.09, -1, {});
    AddRule(create, 0.09, 0.5, {});
    AddRule("Sound/sound_magic_same", 1.0, -1, {});
    AddRule("Sound/sound_magic_hammer", 1.0, -1, {});
    inited = true;
}

void AudioManager::AddRule(std::string_view path, double interval, double length,
                           std::vector<std::string> priorities) {
    std::shared_ptr<AudioClip> clip = FetchClip(path);
    if (!clip) return;  // a sound that cannot load never plays, so it needs no rule
    rules_.insert_or_assign(std::string(path),
                            AudioRuntimeData(std::move(clip), std::string(path), RealNow(),
                                             std::move(priorities), interval, 1, length));
}

std::shared_ptr<AudioClip> AudioManager::FetchClip(std::string_view path) {
    return ResMgr::Load<AudioClip>(path);
}

void AudioManager::FetchClipLater(const std::string& path,
                                  const std::shared_ptr<Arrival>& arrival) {
    const auto arrived = [arrival](std::shared_ptr<AudioClip> clip) {
        arrival->clip = std::move(clip);
    };
    if (ResMgr* loader = ResMgr::Instance()) {
        loader->LoadAsset<AudioClip>(
            path,
            std::make_shared<LoadListener>(
                [arrived](const ResMgr::Asset& asset) { arrived(asset.As<AudioClip>()); }, [] {}));
        return;
    }
    Resources::LoadAsync<AudioClip>(path, arrived);
}

}  // namespace crumble
