#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/time/Behaviour.h"
#include "services/AudioRuntimeData.h"

namespace crumble {

// The audio service: the music and every sound effect, for the whole run.
//
// Its object carries two sources: the music source loops one clip at a time
// and changes music by a cross-fade; the effect source plays each sound once,
// overlapping. Sounds go through PlaySound, whose rule table limits how often
// each may repeat and lets some give way while louder ones still sound.
// Repeat limits count real time, which the time scale does not stretch.
class AudioManager : public Behaviour {
public:
    static constexpr std::string_view kMenuMusic = "Sound/music_menu";
    static constexpr std::string_view kGameMusic = "Sound/music_gaming";
    static constexpr std::string_view kWinMusic = "Sound/music_succ";
    static constexpr std::string_view kFailMusic = "Sound/music_fail";
    static constexpr std::string_view kComboPrefix = "Sound/sound_combo";
    static constexpr double kFadeStep = 0.02;  // seconds between volume steps

    // The switches a run starts with; nothing remembers them between runs.
    struct Setup {
        bool bgmOff = false;
        bool soundOff = false;
    };

    AudioManager();
    explicit AudioManager(Setup setup);
    AudioManager(const AudioManager&) = delete;

    static AudioManager* Instance();

    // --- switches, read directly by the toggles of the panels ---
    bool bgmOff;
    bool soundOff;
    bool inited = false;  // the rule table is filled

    void BGMTurnOff();
    void BGMTurnOn();
    void SoundTurnOff();
    void SoundTurnOn();
    bool BgmOff() const { return bgmOff; }
    void SetBgmOff(bool off) { bgmOff = off; }
    bool SoundOff() const { return soundOff; }
    void SetSoundOff(bool off) { soundOff = off; }

    // --- music ---
    void PlayBGMMenu() { CrossFadeBGM(kMenuMusic); }
    void PlayBGMGame() { CrossFadeBGM(kGameMusic); }
    void PlayBGMSuccess() { PlayBGM(kWinMusic, false); }
    void PlayBGMFail() { PlayBGM(kFailMusic, false); }
    // Unless music is off or `loop` is set: stops the music and plays the
    // clip once on the music source, which keeps its looping clip, stopped.
    void PlayBGM(std::string_view path, bool loop);
    // Fades the music out, then the clip at `path` in. Nothing changes when
    // that clip is already playing. Cross-fades to one clip run side by side;
    // one to another clip ends the older ones. A clip that never arrives
    // leaves the fade waiting, the music faded out.
    void CrossFadeBGM(std::string_view path);
    // Cross-fades still under way.
    std::size_t crossFadesRunning() const;

    // --- sound effects ---
    void PlaySound(std::string_view path);
    void PlaySoundAmazing() { PlaySound("Sound/word_amazing"); }
    void PlaySoundExcited() { PlaySound("Sound/word_exciting"); }
    void PlaySoundIncredible() { PlaySound("Sound/word_incredible"); }
    void PlaySoundCreate() { PlaySound("Sound/sound_create"); }
    void PlaySoundRoad() { PlaySound("Sound/sound_road"); }
    void PlaySoundDiaglogOut() { PlaySound("Sound/sound_dialog_out"); }
    void PlaySoundNoSwap() { PlaySound("Sound/sound_no_swap"); }
    void PlaySoundCollect() { PlaySound("Sound/sound_collect"); }
    void PlaySoundBuyMagic() { PlaySound("Sound/sound_buy_magic"); }
    void PlaySoundToolSameSame() { PlaySound("Sound/sound_tool_samesame"); }
    // Combos 1 to 6 have a sound; any other number plays nothing.
    void PlaySoundCombo(int combo);
    // Button clicks and tool switches are silent by design.
    void PlaySoundButtonClick() {}
    void PlaySoundSwitch() {}

    // --- the rule table ---
    // Fills the table once, when a resource loader is there to fetch the clips.
    void Init();
    using RuleTable = std::map<std::string, AudioRuntimeData, std::less<>>;
    const RuleTable& dictAudioRuntimeDatas() const { return rules_; }

    AudioSource* musicSource() const { return musicSource_.get(); }
    AudioSource* effectSource() const { return effectSource_.get(); }
    // The music's own clip is playing (not paused, not stopped).
    bool musicPlaying() const { return music_ == Music::Playing; }

protected:
    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;

private:
    enum class Music { Stopped, Playing, Paused };
    // What a cross-fade's background load leaves for it.
    struct Arrival {
        std::shared_ptr<AudioClip> clip;
    };

    // `joined`: another cross-fade to the same clip was under way.
    Routine CrossFade(std::string path, bool joined);
    bool FadeOutStep();
    bool FadeInStep();
    bool IsCurrentMusic(std::string_view path) const;
    static std::shared_ptr<AudioClip> FetchClip(std::string_view path);
    static void FetchClipLater(const std::string& path, const std::shared_ptr<Arrival>& arrival);
    void AddRule(std::string_view path, double interval, double length,
                 std::vector<std::string> priorities);

    Ref<AudioSource> musicSource_;
    Ref<AudioSource> effectSource_;
    Music music_ = Music::Stopped;
    std::vector<RoutineHandle> crossFades_;  // all towards crossFadeTarget_
    std::string crossFadeTarget_;
    RuleTable rules_;
};

}  // namespace crumble
