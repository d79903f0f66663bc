#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ticks.h"

namespace crumble {

struct Settings;

// The phone's advertising service, played by a stand-in on the desktop: a
// banner strip at the bottom, a full-screen interstitial the player closes
// once 2 s have passed, and a rewarded video that counts down 5 s before it
// reports its completion. AdOverlay draws what is showing.
//
// Completion is never reported inside the request that showed the video:
// always from a later frame's Update. Game time drives the countdowns.
class AdService : public Component {
public:
    static constexpr Ticks kInterstitialMinimum = 2 * kTicksPerSecond;  // before it may close
    static constexpr Ticks kVideoLength = 5 * kTicksPerSecond;

    struct Options {
        bool adsAvailable = true;             // off (--no-ads): nothing is ever ready
        bool instantVideos = false;           // a video completes on the next frame, no countdown
        bool autoCloseInterstitials = false;  // closes itself once it may (nobody taps headless)
    };
    // Headless runs have nobody to watch or tap: videos complete at once and
    // interstitials close themselves.
    static Options OptionsFrom(const Settings& settings);

    enum class Card { None, Interstitial, Video };
    using ListenerId = std::uint64_t;  // 0 is never a listener

    explicit AdService(Options options);
    AdService(const AdService&) = delete;

    static AdService* Instance();

    // --- banner ---
    void ShowBanner();
    void HideBanner() { bannerVisible_ = false; }
    bool bannerVisible() const { return bannerVisible_; }

    // --- interstitial ---
    bool IsInterstitialReady() const { return Ready(); }
    // False when none is ready; nothing is shown then.
    bool ShowInterstitial();
    bool CanCloseInterstitial() const;
    // False while the interstitial may not close yet (or none is showing).
    bool CloseInterstitial();

    // --- rewarded video ---
    bool IsRewardedVideoReady() const { return Ready(); }
    bool ShowRewardedVideo();
    // Called once per video watched to the end. The listener goes with its
    // owner: once the owner is destroyed it is never called again.
    ListenerId AddVideoCompletedListener(const Component& owner, std::function<void()> listener);
    void RemoveVideoCompletedListener(ListenerId id);

    // --- what is showing, for the overlay ---
    Card card() const { return card_; }
    // Game time since the card opened.
    Ticks cardAge() const;
    // Seconds left of the video's countdown, rounded up; 0 without one.
    int videoSecondsLeft() const;
    const Options& options() const { return options_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Listener {
        ListenerId id;
        std::weak_ptr<char> owner;
        std::function<void()> call;
    };

    bool Ready() const { return options_.adsAvailable && card_ == Card::None; }
    static Ticks Now();
    void OpenCard(Card card);
    void RaiseVideoCompleted();

    Options options_;
    bool bannerVisible_ = false;
    Card card_ = Card::None;
    Ticks cardOpenedAt_ = 0;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace crumble
