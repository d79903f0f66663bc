/*
 * These tests run the ad service inside a small app and step it frame by frame, checking when
 * rewarded videos complete, when interstitials may close and when ads are ready at all. The
 * service shows one card at a time: a request puts the card up, later frames advance its clock,
 * and completion reaches the listeners from a frame, not from the request. A frame adds 1,000
 * ticks and 60,000 ticks make a second, so the exact frame counts below are the time limits. The
 * last group adds the overlay and judges it by captured pixels and injected taps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/app/AdOverlay.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/sys/AdService.h"
#include "platform/sys/Settings.h"

namespace crumble {
namespace {

// Runs a call from its Update, as a panel's button handler would.
class Caller : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // An empty function is the normal state, since most callers here serve merely as owners of
        // a listener.
        if (onUpdate) onUpdate();
    }
};

class AdServiceTest : public ::testing::Test {
protected:
    // Ads are available under both sets of options. With these a video completes on the next frame
    // and an interstitial closes itself; with the windowed ones a video runs its five seconds and
    // an interstitial waits to be closed.
    static AdService::Options Headless() { return {true, true, true}; }
    static AdService::Options Windowed() { return {true, false, false}; }

    AdService& StartAds(AdService::Options options) {
        return *GameObject::Create("AdService")->AddComponent<AdService>(options);
    }
    // Counts completed videos from now on.
    void Listen(AdService& ads) {
        // The listener needs a component as its owner and lasts as long as that owner does. A
        // second call in one test would count each video twice.
        listener_ = GameObject::Create("Panel")->AddComponent<Caller>();
        ads.AddVideoCompletedListener(*listener_, [this] { ++completed; });
    }

    App app;
    int completed = 0;

private:
    Caller* listener_ = nullptr;
};

// --- completion -------------------------------------------------------------

enum class From { BetweenFrames, UpdateBeforeTheService, UpdateAfterTheService };

struct LaterFrameCase {
    const char* what;
    // Where in the frame the request is made, relative to the service's own Update.
    From from;
};

void PrintTo(const LaterFrameCase& c, std::ostream* out) {
    *out << c.what;
}

class VideoCompletion : public AdServiceTest,
                        public ::testing::WithParamInterface<LaterFrameCase> {};

// However early or late in a frame the request comes, the completion comes in a later frame.
TEST_P(VideoCompletion, ComesOnALaterFrameNeverInsideTheRequest) {
    const From from = GetParam().from;
    // The test relies on components updating in the order they were created: this caller comes
    // before the service, the late one after it.
    Caller* early = from == From::UpdateBeforeTheService
                        ? GameObject::Create("Early")->AddComponent<Caller>()
                        : nullptr;
    AdService& ads = StartAds(Headless());
    Listen(ads);
    Caller* late = from == From::UpdateAfterTheService
                       ? GameObject::Create("Late")->AddComponent<Caller>()
                       : nullptr;
    // Running two frames first keeps the request out of the frames in which the new components
    // start up.
    app.RunFrames(2);

    // The value -1 means the request has not run. If the caller's Update were never reached, the
    // comparison with 0 below would fail instead of passing by accident.
    int duringRequest = -1;
    const auto request = [&] {
        EXPECT_TRUE(ads.ShowRewardedVideo());
        duringRequest = completed;
    };
    if (from == From::BetweenFrames) {
        request();
    } else {
        Caller* caller = early ? early : late;
        caller->onUpdate = [&, caller] {
            request();
            // The caller disarms itself so that later frames do not ask for another video. This
            // must stay the last statement, because the assignment destroys the function that is
            // running.
            caller->onUpdate = nullptr;
        };
        app.Frame();  // the request's frame
    }
    EXPECT_EQ(duringRequest, 0);
    EXPECT_EQ(completed, 0);
    // The card is still up when the request's own frame has ended, even if the service updated
    // after the request in that same frame.
    EXPECT_EQ(ads.card(), AdService::Card::Video);
    app.Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ads.card(), AdService::Card::None);
    // Further frames show that a completion is reported once and not repeated.
    app.RunFrames(10);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VideoCompletion,
    ::testing::Values(LaterFrameCase{"between_frames", From::BetweenFrames},
                      LaterFrameCase{"update_before_the_service", From::UpdateBeforeTheService},
                      LaterFrameCase{"update_after_the_service", From::UpdateAfterTheService}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(AdServiceTest, AWatchedVideoCountsDownFiveSecondsBeforeItCompletes) {
    AdService& ads = StartAds(Windowed());
    Listen(ads);
    app.Frame();
    ASSERT_TRUE(ads.ShowRewardedVideo());
    EXPECT_EQ(ads.videoSecondsLeft(), 5);
    // 150 frames are 150,000 ticks or 2.5 s, half of the video.
    app.RunFrames(150);
    EXPECT_EQ(ads.videoSecondsLeft(), 3);  // 2.5 s left, shown rounded up
    app.RunFrames(149);                    // 299,000 ticks
    EXPECT_EQ(completed, 0);
    app.Frame();  // 300,000 ticks: 5 s
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ads.card(), AdService::Card::None);
}

TEST_F(AdServiceTest, ListenersGoWithTheirOwnersOrWhenRemoved) {
    AdService& ads = StartAds(Headless());
    Caller* stays = GameObject::Create("Stays")->AddComponent<Caller>();
    Caller* goes = GameObject::Create("Goes")->AddComponent<Caller>();
    std::string heard;
    ads.AddVideoCompletedListener(*stays, [&] { heard += "stays "; });
    ads.AddVideoCompletedListener(*goes, [&] { heard += "goes "; });
    // This listener shares its owner with the first one, so removing it by its id must leave the
    // owner's other listener in place.
    const AdService::ListenerId removed =
        ads.AddVideoCompletedListener(*stays, [&] { heard += "removed "; });
    ads.RemoveVideoCompletedListener(removed);
    GameObject::Destroy(&goes->gameObject());
    // The frame lets the destruction take effect before the video is requested, so what is tested
    // is a listener whose owner is already gone.
    app.Frame();
    ads.ShowRewardedVideo();
    app.Frame();
    // Comparing the whole string also proves that the remaining listener was called exactly once.
    EXPECT_EQ(heard, "stays ");
}

// --- readiness --------------------------------------------------------------

struct ReadyCase {
    const char* what;
    bool headless;
    bool noAds;
    bool ready;  // interstitial and video ready, banner shown
};

void PrintTo(const ReadyCase& c, std::ostream* out) {
    *out << c.what;
}

class Readiness : public AdServiceTest, public ::testing::WithParamInterface<ReadyCase> {};

// Follows the settings through the options into a running service. Turning ads off wins over
// headless mode: nothing is ready, the banner stays hidden and requests return false.
TEST_P(Readiness, FollowsTheCommandLine) {
    Settings settings;
    settings.headless = GetParam().headless;
    settings.noAds = GetParam().noAds;
    const AdService::Options options = AdService::OptionsFrom(settings);
    EXPECT_EQ(options.instantVideos, GetParam().headless);
    EXPECT_EQ(options.autoCloseInterstitials, GetParam().headless);
    AdService& ads = StartAds(options);
    Listen(ads);
    EXPECT_EQ(ads.IsInterstitialReady(), GetParam().ready);
    EXPECT_EQ(ads.IsRewardedVideoReady(), GetParam().ready);
    // Asking for the banner is allowed even without ads; it simply does not become visible.
    ads.ShowBanner();
    EXPECT_EQ(ads.bannerVisible(), GetParam().ready);
    EXPECT_EQ(ads.ShowRewardedVideo(), GetParam().ready);
    EXPECT_EQ(ads.ShowInterstitial(), false);  // a video is up, or nothing is ready
    // 400 frames outlast the 300 that a windowed video needs, so one count fits both kinds of
    // ready case, and the cases without ads have time to prove that nothing completes.
    app.RunFrames(400);
    EXPECT_EQ(completed, GetParam().ready ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Readiness,
                         ::testing::Values(ReadyCase{"window", false, false, true},
                                           ReadyCase{"headless", true, false, true},
                                           ReadyCase{"window_no_ads", false, true, false},
                                           ReadyCase{"headless_no_ads", true, true, false}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(AdServiceTest, NothingIsReadyWhileACardIsShowing) {
    AdService& ads = StartAds(Windowed());
    // The open interstitial blocks a video as well as a second interstitial, and closing it makes
    // the service ready again.
    ASSERT_TRUE(ads.ShowInterstitial());
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.ShowRewardedVideo());
    app.RunFrames(120);
    ASSERT_TRUE(ads.CloseInterstitial());
    EXPECT_TRUE(ads.IsRewardedVideoReady());
}

// --- the interstitial -----------------------------------------------------------

TEST_F(AdServiceTest, AnInterstitialClosesOnlyAfterTwoSeconds) {
    AdService& ads = StartAds(Windowed());
    app.Frame();
    ASSERT_TRUE(ads.ShowInterstitial());
    // A refused close returns false and leaves the card up, so it can be tried again later.
    EXPECT_FALSE(ads.CloseInterstitial());
    // 119 frames are 119,000 ticks, one frame short of two seconds.
    app.RunFrames(119);
    EXPECT_FALSE(ads.CanCloseInterstitial());
    EXPECT_FALSE(ads.CloseInterstitial());
    app.Frame();  // 120,000 ticks
    EXPECT_TRUE(ads.CloseInterstitial());
    EXPECT_EQ(ads.card(), AdService::Card::None);
    // Ten more seconds show that nothing left over from the closed card brings it back.
    app.RunFrames(600);
    EXPECT_EQ(ads.card(), AdService::Card::None);
}

TEST_F(AdServiceTest, HeadlessInterstitialsCloseThemselvesOnceTheyMay) {
    AdService& ads = StartAds(Headless());
    app.Frame();
    ads.ShowInterstitial();
    // The automatic close obeys the same two-second limit as a manual one: the card is still up
    // after 119 frames and gone after the 120th.
    app.RunFrames(119);
    EXPECT_EQ(ads.card(), AdService::Card::Interstitial);
    app.Frame();
    EXPECT_EQ(ads.card(), AdService::Card::None);
}

TEST_F(AdServiceTest, ASecondServiceLeavesTheFirstInPlace) {
    AdService& first = StartAds(Windowed());
    GameObject* second = GameObject::Create("AdService");
    second->AddComponent<AdService>(Headless());
    // Taken while the object still exists; it turns false when the object is destroyed. The
    // service that came second gives way together with its whole object.
    const Ref<GameObject> secondRef(second);
    app.Frame();
    EXPECT_EQ(AdService::Instance(), &first);
    EXPECT_FALSE(secondRef);
}

// --- the overlay --------------------------------------------------------------

class AdOverlayTest : public AdServiceTest {
protected:
    AdOverlayTest() {
        Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // A known background colour lets the tests tell bare screen from anything the overlay
        // draws. It must match kBackground below.
        camera->SetBackgroundColor(Color::FromRgba8(10, 20, 30));
        GameObject* object = GameObject::Create("AdService");
        ads = object->AddComponent<AdService>(Windowed());
        object->AddComponent<AdOverlay>();
        app.Frame();
    }

    // Takes a point measured from the bottom left, as taps are, and flips it because picture rows
    // count from the top. In a picture 100 high, y = 4 reads row 100 - 1 - 4 = 95.
    Rgba8 PixelAt(Vector2 fromBottomLeft) {
        auto picture = app.CaptureFrame();
        EXPECT_TRUE(picture.ok()) << picture.error();
        if (!picture.ok()) return {};
        return picture->At(static_cast<int>(fromBottomLeft.x),
                           picture->height() - 1 - static_cast<int>(fromBottomLeft.y));
    }

    // Press and release fall in separate frames so that the app sees both. A tap therefore also
    // moves the ad clock on by two frames.
    void Tap(Vector2 at) {
        Input::InjectPointerDown(at);
        app.Frame();
        Input::InjectPointerUp(at);
        app.Frame();
    }

    static constexpr Rgba8 kBackground{10, 20, 30, 255};
    // Has to equal the colour the overlay fills the banner with, or the banner test fails.
    static constexpr Rgba8 kBanner{0x20, 0x28, 0x33, 255};
    AdService* ads = nullptr;
};

TEST_F(AdOverlayTest, TheBannerIsAStripAtTheBottom) {
    const Rect strip = AdOverlay::BannerRect(Screen::width(), Screen::height());
    const Vector2 inStrip{8, strip.height / 2};
    // Twenty pixels over the strip's top edge, to show that the banner does not cover the area
    // above it.
    const Vector2 above{8, strip.height + 20};
    EXPECT_EQ(PixelAt(inStrip), kBackground);
    ads->ShowBanner();
    EXPECT_EQ(PixelAt(inStrip), kBanner);
    EXPECT_EQ(PixelAt(above), kBackground);
    ads->HideBanner();
    EXPECT_EQ(PixelAt(inStrip), kBackground);
}

TEST_F(AdOverlayTest, ATapOnCloseShutsTheInterstitialOnceItMay) {
    ASSERT_TRUE(ads->ShowInterstitial());
    const Vector2 corner{4, 4};
    EXPECT_NE(PixelAt(corner), kBackground);  // the screen is dimmed under the card
    const Vector2 close = AdOverlay::CloseButtonRect(Screen::width(), Screen::height()).center();
    // This tap ends two frames after the card appeared, far short of the 120 needed, so the button
    // does nothing yet.
    Tap(close);
    EXPECT_EQ(ads->card(), AdService::Card::Interstitial);  // too soon
    app.RunFrames(120);
    // By now the card may be closed, so this tap shows that the button itself is needed and not
    // just any touch.
    Tap({close.x, close.y + 200});  // elsewhere on the card
    EXPECT_EQ(ads->card(), AdService::Card::Interstitial);
    Tap(close);
    EXPECT_EQ(ads->card(), AdService::Card::None);
    // The dimming goes with the card, leaving the corner in the plain background colour.
    EXPECT_EQ(PixelAt(corner), kBackground);
}

}  // namespace
}  // namespace crumble
