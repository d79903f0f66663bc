/*
 * Keeps at most one card open, an interstitial or a video, and measures its age from the game time
 * at which it opened. The Show calls only open a card; Update ends a video whose time is up and
 * then tells the listeners, while an interstitial ends through CloseInterstitial, which Update
 * calls itself when the options ask for it. The banner is a separate flag that cards do not touch.
 */
#include "platform/sys/AdService.h"

#include <algorithm>
#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/sys/Settings.h"

namespace crumble {
namespace {}  // namespace

AdService::Options AdService::OptionsFrom(const Settings& settings) {
    Options options;
    options.adsAvailable = !settings.noAds;
    options.instantVideos = settings.headless;
    options.autoCloseInterstitials = settings.headless;
    return options;
}

AdService::AdService(Options options) : options_(options) {}

AdService* AdService::Instance() {
    return SingleInstance<AdService>::Get();
}

void AdService::Awake() {
    if (!SingleInstance<AdService>::Claim(*this)) return;
}

void AdService::OnDestroy() {
    SingleInstance<AdService>::Release(*this);
}

// Without a current world the clock stands at 0, so a card opened then does not age.
Ticks AdService::Now() {
    World* world = World::TryCurrent();
    return world ? world->now() : 0;
}

// --- banner ---

void AdService::ShowBanner() {
    // With nothing to fill it, a real service shows no banner either.
    if (options_.adsAvailable) bannerVisible_ = true;
}

// --- interstitial ---

bool AdService::ShowInterstitial() {
    if (!Ready()) return false;
    OpenCard(Card::Interstitial);
    return true;
}

bool AdService::CanCloseInterstitial() const {
    return card_ == Card::Interstitial && cardAge() >= kInterstitialMinimum;
}

bool AdService::CloseInterstitial() {
    if (!CanCloseInterstitial()) return false;
    card_ = Card::None;
    return true;
}

// --- rewarded video ---

bool AdService::ShowRewardedVideo() {
    if (!Ready()) return false;
    OpenCard(Card::Video);
    return true;
}

AdService::ListenerId AdService::AddVideoCompletedListener(const Component& owner,
                                                           std::function<void()> listener) {
    // Ids count up and are not reused, so RaiseVideoCompleted can tell by id whether a listener is
    // still subscribed. The token is held weakly and does not keep the owner alive.
    const ListenerId id = nextId_++;
    listeners_.push_back({id, owner.lifetimeToken(), std::move(listener)});
    return id;
}

void AdService::RemoveVideoCompletedListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// --- the frame ---

Ticks AdService::cardAge() const {
    return card_ == Card::None ? 0 : Now() - cardOpenedAt_;
}

int AdService::videoSecondsLeft() const {
    if (card_ != Card::Video || options_.instantVideos) return 0;
    // Cut off at 0, since the card stays open past its length until the next Update. Adding one
    // tick less than a second before dividing rounds up: 3.2 s left shows 4, exactly 3 s shows 3.
    const Ticks left = std::max<Ticks>(0, kVideoLength - cardAge());
    return static_cast<int>((left + kTicksPerSecond - 1) / kTicksPerSecond);
}

void AdService::OpenCard(Card card) {
    card_ = card;
    cardOpenedAt_ = Now();
}

void AdService::Update() {
    // Tried each frame; CloseInterstitial refuses until the minimum time has passed.
    if (card_ == Card::Interstitial && options_.autoCloseInterstitials) CloseInterstitial();
    if (card_ != Card::Video) return;
    // Strictly later than the request's frame, however early in a frame it came.
    const bool done = options_.instantVideos ? Now() > cardOpenedAt_ : cardAge() >= kVideoLength;
    if (!done) return;
    // The card closes before the listeners hear of it, so that one of them can show the next ad
    // straight away; Ready() refuses while a card is open.
    card_ = Card::None;
    RaiseVideoCompleted();
}

void AdService::RaiseVideoCompleted() {
    // A copy: listeners may subscribe or leave while they hear the event.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // Looked up in the live list, not the copy, so a listener removed by an earlier one in
        // this round is not called. One added during the round is not in the copy and waits for
        // the next video.
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [&](const Listener& l) { return l.id == listener.id; });
        if (!stillThere || listener.owner.expired()) continue;
        // Caught per listener, so one that throws does not keep the rest from being told.
        try {
            listener.call();
        } catch (const std::exception& e) {
            Log::Error("ads: a video-completed listener failed: ", e.what());
        } catch (...) {
            Log::Error("ads: a video-completed listener failed with an unknown exception");
        }
    }
    // Entries of destroyed owners are swept out here, after the round; until then the expired()
    // test passes over them.
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
}

}  // namespace crumble
