#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/audio/LogLines.h"
#include "platform/core/GameObject.h"
#include "services/AudioManager.h"
#include "services/BridgeTestSupport.h"
#include "services/ResMgr.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

using test::RecordingAudio;
using test::ResourceFolder;

// Every sound of the rule table, and the music, with lengths that show in the rules.
void WriteSounds(const ResourceFolder& folder) {
    folder.WriteClipSeconds("Sound/sound_tool_bomb_line", 0.3);
    for (const char* name :
         {"sound_tool_bomb1", "sound_tool_line", "sound_clear_stone", "sound_create",
          "sound_collect", "sound_magic_same", "sound_magic_hammer", "sound_road"}) {
        folder.WriteClipSeconds(std::string("Sound/") + name, 0.2);
    }
    for (int combo = 0; combo <= 7; ++combo) {
        folder.WriteClipSeconds("Sound/sound_combo" + std::to_string(combo), 0.2);
    }
    folder.WriteClipSeconds("Sound/music_menu", 2);
    folder.WriteClipSeconds("Sound/music_gaming", 2);
    folder.WriteClipSeconds("Sound/music_succ", 1);
    folder.WriteClipSeconds("Sound/music_fail", 1);
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        WriteSounds(folder_);
        app_.emplace(folder_.AppSettings());
        audio_.emplace();
    }
    ~AudioManagerTest() override {
        audio_.reset();
        app_.reset();
    }

    App& app() { return *app_; }
    RecordingAudio& recorded() { return *audio_; }

    void StartLoader() { GameObject::Create("ResMgr")->AddComponent<ResMgr>(); }
    AudioManager& StartAudio(AudioManager::Setup setup = {}) {
        return *GameObject::Create("AudioManager")->AddComponent<AudioManager>(setup);
    }
    // The loader and the service, started, with every rule's first window long
    // past: the table stamps each rule with the moment it was filled.
    AudioManager& StartedAudio() {
        StartLoader();
        AudioManager& audio = StartAudio();
        app().RunFrames(120);
        recorded().voices.clear();
        return audio;
    }
    // Frames, with every background load read before each so deliveries are due.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Resources::WaitForPendingLoads();
            app().Frame();
        }
    }

private:
    ResourceFolder folder_;
    std::optional<App> app_;
    std::optional<RecordingAudio> audio_;
};

// --- the sound rules ------------------------------------------------------

// One request: after `frames` frames (1,000 ticks of real time each), the
// sound at `path`, or the combo sound of `combo` when it is set.
struct Request {
    int frames;
    const char* path;
    int combo = INT_MIN;
};

struct SoundCase {
    const char* what;
    std::vector<Request> requests;
    std::vector<std::string> played;
};

void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.what;
}

class SoundRules : public AudioManagerTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundRules, PlayWhatTheRulesAllow) {
    AudioManager& audio = StartedAudio();
    for (const Request& request : GetParam().requests) {
        app().RunFrames(request.frames);
        if (request.combo != INT_MIN) {
            audio.PlaySoundCombo(request.combo);
        } else {
            audio.PlaySound(request.path);
        }
    }
    EXPECT_EQ(recorded().OneShots(), GetParam().played);
}

const char* const kLine = "Sound/sound_tool_line";
const char* const kBomb = "Sound/sound_tool_bomb1";
const char* const kBombLine = "Sound/sound_tool_bomb_line";
const char* const kCreate = "Sound/sound_create";

INSTANTIATE_TEST_SUITE_P(
    Table, SoundRules,
    ::testing::Values(
        // A path with no rule sounds at once and gets the 0.09 s (5,400 ticks) rule.
        SoundCase{"unknown_path_gets_the_default_interval",
                  {{0, "Sound/sound_road"}, {5, "Sound/sound_road"}, {1, "Sound/sound_road"}},
                  {"sound_road", "sound_road"}},
        SoundCase{"line_0_05_s_apart_is_dropped", {{0, kLine}, {3, kLine}}, {"sound_tool_line"}},
        SoundCase{"line_0_1_s_apart_sounds_twice",
                  {{0, kLine}, {6, kLine}},
                  {"sound_tool_line", "sound_tool_line"}},
        // The second request falls inside the window and is dropped; the third is
        // 6,000 ticks after the first play, so the window did not move.
        SoundCase{"a_dropped_sound_does_not_extend_its_window",
                  {{0, kLine}, {5, kLine}, {1, kLine}},
                  {"sound_tool_line", "sound_tool_line"}},
        // "Not later than" the window: exactly 0.1 s after is still too soon.
        SoundCase{"bomb_line_exactly_0_1_s_later_is_too_soon",
                  {{0, kBombLine}, {6, kBombLine}},
                  {"sound_tool_bomb_line"}},
        SoundCase{"bomb_line_past_0_1_s_sounds_again",
                  {{0, kBombLine}, {7, kBombLine}},
                  {"sound_tool_bomb_line", "sound_tool_bomb_line"}},
        SoundCase{"hammer_exactly_a_second_later_is_too_soon",
                  {{0, "Sound/sound_magic_hammer"}, {60, "Sound/sound_magic_hammer"}},
                  {"sound_magic_hammer"}},
        SoundCase{"hammer_past_a_second_sounds_again",
                  {{0, "Sound/sound_magic_hammer"}, {61, "Sound/sound_magic_hammer"}},
                  {"sound_magic_hammer", "sound_magic_hammer"}},
        SoundCase{"same_at_most_once_a_second",
                  {{0, "Sound/sound_magic_same"},
                   {30, "Sound/sound_magic_same"},
                   {31, "Sound/sound_magic_same"}},
                  {"sound_magic_same", "sound_magic_same"}},
        // Bomb line sounds for its clip's 0.3 s (18,000 ticks): the specials, stones and
        // combos give way until then, and sound from then on.
        SoundCase{"everything_gives_way_while_bomb_line_sounds",
                  {{0, kBombLine},
                   {1, kBomb},
                   {0, kLine},
                   {0, "Sound/sound_clear_stone"},
                   {0, nullptr, 3},
                   {16, kLine},
                   {1, kBomb}},
                  {"sound_tool_bomb_line", "sound_tool_bomb1"}},
        SoundCase{"combos_give_way_for_0_5_s_after_a_line",
                  {{0, kLine}, {1, nullptr, 1}, {0, nullptr, 6}, {28, nullptr, 2}, {1, nullptr, 2}},
                  {"sound_tool_line", "sound_combo2"}},
        SoundCase{"combos_give_way_for_0_5_s_after_a_bomb",
                  {{0, kBomb}, {29, nullptr, 4}, {1, nullptr, 4}},
                  {"sound_tool_bomb1", "sound_combo4"}},
        SoundCase{"create_holds_back_combo_1_only",
                  {{0, kCreate}, {1, nullptr, 1}, {0, nullptr, 2}},
                  {"sound_create", "sound_combo2"}},
        // The line dropped at 1,000 ticks never counts as sounding, so the combo
        // plays once the bomb line is done.
        SoundCase{"a_dropped_sound_blocks_nothing",
                  {{0, kBombLine}, {1, kLine}, {17, nullptr, 3}},
                  {"sound_tool_bomb_line", "sound_combo3"}},
        SoundCase{
            "combo_range_is_1_to_6",
            {{0, nullptr, 0}, {0, nullptr, 7}, {0, nullptr, -1}, {0, nullptr, 6}, {0, nullptr, 1}},
            {"sound_combo6", "sound_combo1"}},
        SoundCase{"a_missing_clip_plays_nothing",
                  {{0, "Sound/nothing_here"}, {10, "Sound/nothing_here"}},
                  {}}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(AudioManagerTest, InitFillsTheTableWithItsIntervalsLengthsAndPriorities) {
    AudioManager& audio = StartedAudio();
    ASSERT_TRUE(audio.inited);
    const AudioManager::RuleTable& rules = audio.dictAudioRuntimeDatas();
    EXPECT_EQ(rules.size(), 16u);
    struct Expect {
        const char* path;
        Ticks interval;
        Ticks length;
        std::size_t priorities;
    };
    for (const Expect& e :
         {Expect{kBombLine, 6000, 18000, 0}, Expect{kBomb, 5400, 30000, 1},
          Expect{"Sound/sound_combo0", 5400, 12000, 4},
          Expect{"Sound/sound_combo7", 5400, 12000, 3}, Expect{kCreate, 5400, 30000, 0},
          Expect{"Sound/sound_magic_hammer", 60000, 12000, 0}}) {
        const auto rule = rules.find(e.path);
        ASSERT_NE(rule, rules.end()) << e.path;
        EXPECT_EQ(rule->second.playInterval, e.interval) << e.path;
        EXPECT_EQ(rule->second.clipLength, e.length) << e.path;
        EXPECT_EQ(rule->second.listPriorityClip.size(), e.priorities) << e.path;
    }
}

TEST_F(AudioManagerTest, APathWhoseClipIsMissingGetsNoRule) {
    LogLines log;
    AudioManager& audio = StartedAudio();
    audio.PlaySound("Sound/nothing_here");
    EXPECT_FALSE(audio.dictAudioRuntimeDatas().contains("Sound/nothing_here"));
    EXPECT_TRUE(log.Has(Log::Level::Error, "Sound/nothing_here"));
}

TEST_F(AudioManagerTest, WithoutALoaderAtStartEveryPathPlaysUnderTheDefaultRule) {
    AudioManager& audio = StartAudio();
    app().RunFrames(60);
    EXPECT_FALSE(audio.inited);
    EXPECT_TRUE(audio.dictAudioRuntimeDatas().empty());
    audio.PlaySound(kBombLine);
    app().RunFrames(1);
    audio.PlaySound(kBomb);  // no priority rule holds it back
    EXPECT_EQ(recorded().OneShots(),
              (std::vector<std::string>{"sound_tool_bomb_line", "sound_tool_bomb1"}));
}

TEST_F(AudioManagerTest, SoundOffPlaysNothingAndAddsNoRuleUntilSwitchedOn) {
    AudioManager& audio = StartedAudio();
    audio.SoundTurnOff();
    EXPECT_EQ(audio.effectSource()->volume(), 0.0f);
    audio.PlaySound("Sound/sound_road");
    EXPECT_TRUE(recorded().OneShots().empty());
    EXPECT_FALSE(audio.dictAudioRuntimeDatas().contains("Sound/sound_road"));
    audio.SoundTurnOn();
    EXPECT_EQ(audio.effectSource()->volume(), 1.0f);
    audio.PlaySound("Sound/sound_road");
    EXPECT_EQ(recorded().OneShots(), (std::vector<std::string>{"sound_road"}));
}

TEST_F(AudioManagerTest, ASecondServiceLeavesTheFirstInPlace) {
    AudioManager& first = StartAudio();
    GameObject* second = GameObject::Create("AudioManager");
    second->AddComponent<AudioManager>();
    const Ref<GameObject> secondRef(second);
    app().RunFrames(1);
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_FALSE(secondRef);
}

// --- music ----------------------------------------------------------------

// Ticks from the request until the music source's clip changes and until the
// fade-in ends; -1 for "never", within `frames` frames.
struct FadeTimes {
    Ticks switched = -1;
    Ticks fadedIn = -1;
};

class MusicTest : public AudioManagerTest {
protected:
    MusicTest() {
        StartLoader();
        audio_ = &StartAudio();
        Frames(2);
    }

    AudioManager& audio() { return *audio_; }
    AudioSource& music() { return *audio_->musicSource(); }
    std::string clipName() { return music().clip() ? music().clip()->name() : ""; }

    // Starts the menu music and waits until it has faded in.
    void MenuPlaying() {
        audio().PlayBGMMenu();
        Frames(10);
        ASSERT_EQ(clipName(), "music_menu");
        ASSERT_TRUE(audio().musicPlaying());
    }

    FadeTimes Watch(int frames) {
        FadeTimes times;
        const Ticks start = Time::ticks();
        const std::string before = clipName();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const Ticks at = Time::ticks() - start;
            if (times.switched < 0 && clipName() != before) times.switched = at;
            if (times.switched >= 0 && times.fadedIn < 0 && music().volume() >= 0.98f)
                times.fadedIn = at;
        }
        return times;
    }

private:
    AudioManager* audio_ = nullptr;
};

// The menu music fades out by one frame's worth (1/60) every 0.02 s wait,
// which lasts two frames: 59 steps, 118,000 ticks. The game music, loaded in
// the background, starts two frames later and fades in over 58 more steps.
TEST_F(MusicTest, ACrossFadeFadesOutLoadsThenFadesIn) {
    MenuPlaying();
    audio().PlayBGMGame();
    const float firstStep = music().volume();
    EXPECT_NEAR(firstStep, 1.0f - 1.0f / 60, 1e-4);  // the first step runs inside the call
    const FadeTimes times = Watch(300);
    EXPECT_EQ(times.switched, 120000);
    EXPECT_EQ(times.fadedIn, 120000 + 57 * 2000);
    EXPECT_EQ(clipName(), "music_gaming");
    EXPECT_TRUE(music().loop());
    EXPECT_TRUE(music().isPlaying());
}

struct CrossFadeCase {
    const char* what;
    bool menuPlaying;  // the menu music plays before the request
    bool gameCached;   // the game music has been loaded already
    Ticks switched;    // ticks until the game music is the source's clip
};

void PrintTo(const CrossFadeCase& c, std::ostream* out) {
    *out << c.what;
}

class CrossFadeSteps : public MusicTest, public ::testing::WithParamInterface<CrossFadeCase> {};

TEST_P(CrossFadeSteps, SwitchWhenTheFadeAndTheLoadAllow) {
    const CrossFadeCase& c = GetParam();
    if (c.menuPlaying) MenuPlaying();
    if (c.gameCached) {
        ASSERT_TRUE(ResMgr::Instance()->LoadAssetSync<AudioClip>("Sound/music_gaming"));
    }
    audio().PlayBGMGame();
    const Ticks before = clipName() == "music_gaming" ? 0 : -1;
    const FadeTimes times = Watch(300);
    EXPECT_EQ(before >= 0 ? before : times.switched, c.switched);
    EXPECT_GE(music().volume(), 0.98f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrossFadeSteps,
    ::testing::Values(
        // A background load reaches the listener two frames after the request.
        CrossFadeCase{"from_silence_the_load_alone", false, false, 2000},
        // Cached, the listener hears at once and the clip starts inside the call.
        CrossFadeCase{"from_silence_cached", false, true, 0},
        CrossFadeCase{"from_music_fade_then_load", true, false, 120000},
        // The fade's last wait ends at 118,000; the cached clip is there at once.
        CrossFadeCase{"from_music_cached", true, true, 118000}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(MusicTest, TheCurrentMusicPlayingIsLeftAsItIs) {
    MenuPlaying();
    Frames(30);
    const double position = music().time();
    audio().PlayBGMMenu();
    EXPECT_EQ(music().time(), position);
    const FadeTimes times = Watch(200);
    EXPECT_EQ(times.switched, -1);
    EXPECT_EQ(clipName(), "music_menu");
    EXPECT_GE(music().volume(), 0.98f);
}

// A replayed level has its music: the win jingle stopped the game music, so
// asking for it again starts it again.
TEST_F(MusicTest, TheCurrentClipStoppedByAJingleStartsAgain) {
    audio().PlayBGMGame();
    Frames(10);
    ASSERT_EQ(clipName(), "music_gaming");
    audio().PlayBGMSuccess();
    EXPECT_FALSE(audio().musicPlaying());
    EXPECT_EQ(clipName(), "music_gaming");  // kept, stopped
    recorded().voices.clear();
    audio().PlayBGMGame();
    Frames(10);
    EXPECT_TRUE(audio().musicPlaying());
    ASSERT_FALSE(recorded().voices.empty());
    EXPECT_EQ(recorded().voices.back().clip, "music_gaming");
    EXPECT_TRUE(recorded().voices.back().loop);
}

TEST_F(MusicTest, ANewerCrossFadeReplacesAnOlderOne) {
    MenuPlaying();
    audio().PlayBGMGame();
    Frames(40);  // fading out the menu
    const float halfWay = music().volume();
    ASSERT_LT(halfWay, 0.9f);
    audio().PlayBGMMenu();  // the menu is still the clip, and playing: it fades back in
    const FadeTimes times = Watch(300);
    EXPECT_EQ(times.switched, -1);
    EXPECT_EQ(clipName(), "music_menu");
    EXPECT_GE(music().volume(), 0.98f);
}

TEST_F(MusicTest, ANewerCrossFadeWinsOverOneStillLoading) {
    audio().PlayBGMGame();  // loading
    audio().PlayBGMMenu();
    Watch(200);
    EXPECT_EQ(clipName(), "music_menu");
    for (const RecordingAudio::Voice& voice : recorded().voices)
        EXPECT_NE(voice.clip, "music_gaming");
}

TEST_F(MusicTest, SwitchingMusicOffAndOnResumesTheSameClipWhereItWas) {
    MenuPlaying();
    Frames(30);
    audio().BGMTurnOff();
    EXPECT_TRUE(audio().bgmOff);
    EXPECT_FALSE(music().isPlaying());
    const double position = music().time();
    Frames(120);
    EXPECT_EQ(music().time(), position);
    audio().BGMTurnOn();
    EXPECT_FALSE(audio().bgmOff);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(clipName(), "music_menu");
    EXPECT_EQ(music().time(), position);
}

TEST_F(MusicTest, WithMusicOffNothingStartsAndAJingleLeavesTheSourceAlone) {
    MenuPlaying();
    audio().BGMTurnOff();
    recorded().voices.clear();
    audio().PlayBGMSuccess();
    audio().PlayBGMGame();
    Frames(200);
    EXPECT_TRUE(recorded().voices.empty());
    EXPECT_EQ(clipName(), "music_menu");
    audio().BGMTurnOn();
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(MusicTest, AJingleStopsTheLoopAndPlaysOnce) {
    MenuPlaying();
    recorded().voices.clear();
    audio().PlayBGMFail();
    ASSERT_EQ(recorded().voices.size(), 1u);
    EXPECT_EQ(recorded().voices[0].clip, "music_fail");
    EXPECT_FALSE(recorded().voices[0].loop);
    EXPECT_EQ(clipName(), "music_menu");
    EXPECT_FALSE(audio().musicPlaying());
    Frames(60);  // the 1 s jingle has ended
    EXPECT_FALSE(music().isPlaying());
}

// Two requests for one clip both run, side by side: the fade goes twice as fast
// and the clip still changes once.
TEST_F(MusicTest, ASecondCrossFadeToTheSameClipRunsBesideTheFirst) {
    MenuPlaying();
    audio().PlayBGMGame();
    Frames(2);
    audio().PlayBGMGame();
    EXPECT_EQ(audio().crossFadesRunning(), 2u);
    const FadeTimes times = Watch(300);
    EXPECT_GT(times.switched, 0);
    EXPECT_LT(times.switched, 120000 - 2000) << "two fades step the volume down together";
    EXPECT_EQ(clipName(), "music_gaming");
    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_GE(music().volume(), 0.98f);
    EXPECT_EQ(audio().crossFadesRunning(), 0u);
}

// A clip that cannot load leaves its cross-fade waiting, the music faded out;
// a cross-fade to another clip then takes over.
TEST_F(MusicTest, ACrossFadeWhoseClipNeverArrivesKeepsWaiting) {
    MenuPlaying();
    test::LogCapture log;
    audio().CrossFadeBGM("Sound/music_missing");
    Frames(300);
    EXPECT_EQ(audio().crossFadesRunning(), 1u);
    EXPECT_LE(music().volume(), 0.02f);
    EXPECT_EQ(clipName(), "music_menu");
    audio().PlayBGMGame();
    const FadeTimes times = Watch(300);
    EXPECT_GE(times.switched, 0);
    EXPECT_EQ(clipName(), "music_gaming");
    EXPECT_GE(music().volume(), 0.98f);
    EXPECT_EQ(audio().crossFadesRunning(), 0u);
}

// A jingle leaves a cross-fade under way to go on to its clip.
TEST_F(MusicTest, AJingleLeavesACrossFadeUnderWayRunning) {
    MenuPlaying();
    audio().PlayBGMGame();
    Frames(10);
    recorded().voices.clear();
    audio().PlayBGMSuccess();
    ASSERT_FALSE(recorded().voices.empty());
    EXPECT_EQ(recorded().voices.front().clip, "music_succ");
    EXPECT_EQ(audio().crossFadesRunning(), 1u);
    Watch(300);
    EXPECT_EQ(clipName(), "music_gaming");
    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_EQ(audio().crossFadesRunning(), 0u);
}

TEST_F(MusicTest, MusicSwitchedOffAtStartStaysOffUntilSwitchedOn) {
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    GameObject::DestroyImmediate(&first->gameObject());
    AudioManager& quiet = StartAudio({true, true});
    EXPECT_EQ(quiet.effectSource()->volume(), 0.0f);
    quiet.PlayBGMMenu();
    Frames(20);
    EXPECT_EQ(quiet.musicSource()->clip(), nullptr);
    EXPECT_TRUE(recorded().voices.empty());
}

}  // namespace
}  // namespace crumble
