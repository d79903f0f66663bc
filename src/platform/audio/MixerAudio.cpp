/*
 * Maps voice ids to SDL_mixer channels through owners_, which has one entry per allocated channel
 * and kNoVoice where no voice is registered. Open sets up the device, Decode turns file bytes into
 * chunks, and Start gives a chunk a channel; later calls look the channel up by id and do nothing
 * if there is none. Only Decode takes a lock, so calls that touch the channel table must not
 * overlap.
 */
#include "platform/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace crumble {
namespace {

constexpr int kFrequency = 44100;  // what the game's clips are made at, so nothing resamples
// At 44100 Hz one buffer lasts about 23 ms; a larger one delays sounds, a smaller one risks gaps.
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 256;

// A clip's samples converted to the device's format, freed with the clip.
class MixerChunk final : public AudioClip::Decoded {
public:
    // Takes over the chunk. Copying is deleted because two owners would free it twice.
    explicit MixerChunk(Mix_Chunk* chunk) : chunk_(chunk) {}
    ~MixerChunk() override { Mix_FreeChunk(chunk_); }
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
};

int MixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and a level above 1 stays at 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no sound device (", SDL_GetError(), "); playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        Log::Warning("audio: the mixer did not open (", Mix_GetError(), "); playing silently");
        // No MixerAudio will exist to undo the init in its destructor, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kFirstChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::MixerAudio() : owners_(kFirstChannels, kNoVoice) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Result<std::unique_ptr<AudioClip::Decoded>> MixerAudio::Decode(std::span<const std::uint8_t> bytes,
                                                               const std::string& where) {
    using Decoded = Result<std::unique_ptr<AudioClip::Decoded>>;
    // The mixer's decoders keep shared state of their own; one file at a time.
    const std::lock_guard<std::mutex> lock(decoding_);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The memory is read in place, so bytes must last until the load returns. The 1 has the mixer
    // close rw, on failure too. Despite its name the call also reads Ogg Vorbis.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        return Decoded::Failure(where + ": the mixer cannot decode it (" + Mix_GetError() + ")");
    return std::unique_ptr<AudioClip::Decoded>(std::make_unique<MixerChunk>(chunk));
}

// Tries a quiet channel with no owner, then a quiet one whose voice is still registered, then
// doubles the table. Mix_Playing counts paused channels as playing, so a paused voice keeps its
// channel. With 16 busy the table grows to 32 and channel 16 is returned; with 256 busy the result
// is -1.
int MixerAudio::FreeChannel() {
    for (std::size_t i = 0; i < owners_.size(); ++i) {
        const int channel = static_cast<int>(i);
        if (owners_[i] == kNoVoice && !Mix_Playing(channel)) return channel;
    }
    // Voices released early may still be sounding their last samples; reuse those next.
    for (std::size_t i = 0; i < owners_.size(); ++i) {
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    if (owners_.size() >= kMostChannels) return -1;
    const int channel = static_cast<int>(owners_.size());
    owners_.resize(owners_.size() * 2, kNoVoice);
    Mix_AllocateChannels(static_cast<int>(owners_.size()));
    return channel;
}

MixerAudio::VoiceId MixerAudio::Start(const AudioClip& clip, bool loop, float volume) {
    // Made before anything can fail and returned on each path, so a voice that makes no sound
    // still has its own id.
    const VoiceId voice = ++lastVoice_;
    const auto* decoded = dynamic_cast<const MixerChunk*>(clip.decoded());
    if (!decoded) {
        Log::Warning("audio: clip ", clip.name(), " was loaded without samples; it plays silently");
        return voice;
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Warning("audio: all ", kMostChannels, " channels busy; ", clip.name(),
                     " is not heard");
        return voice;
    }
    // A channel keeps the volume of its last voice, so the new one is set before the first sample
    // plays.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, decoded->chunk(), loop ? -1 : 0) < 0) {
        Log::Warning("audio: ", clip.name(), " did not start (", Mix_GetError(), ")");
        return voice;
    }
    owners_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int MixerAudio::ChannelOf(VoiceId voice) const {
    // Free entries hold kNoVoice too, so without this check the search would return a free
    // channel.
    if (voice == kNoVoice) return -1;
    const auto found = std::find(owners_.begin(), owners_.end(), voice);
    return found == owners_.end() ? -1 : static_cast<int>(found - owners_.begin());
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudio::SetPaused(VoiceId voice, bool paused) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void MixerAudio::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owners_[static_cast<std::size_t>(channel)] = kNoVoice;
}

void MixerAudio::Release(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        // The channel is not halted: its last samples play out, and FreeChannel passes it over
        // until Mix_Playing turns false.
        owners_[static_cast<std::size_t>(channel)] = kNoVoice;
    }
}

}  // namespace crumble
