/*
 * Names the numbers that tell one native-layer message from another, as plain int constants that
 * compare directly with SDKData::ID without a cast. The numbers are what both sides share, so the
 * constants can be renamed freely within the game, but changing a value breaks the match with the
 * native layer.
 */
#pragma once

namespace crumble::Tessaroon {

// The message ids of the native layer. The game acts on the two leaderboard
// loads; the leaderboard panel also builds records with the score submission.
struct SDKID {
    // The ids run without a gap from 1 to 43. Zero is not among them, so a message whose ID key
    // was left out, and which therefore keeps SDKData's default of 0, matches no constant here.
    static constexpr int showInterstitialGift = 1;
    static constexpr int showHomeInterstitial = 2;
    static constexpr int showVideo = 3;
    static constexpr int showNative = 4;
    static constexpr int hideNative = 5;
    static constexpr int showBanner = 6;
    static constexpr int hideBanner = 7;
    static constexpr int showExit = 8;
    static constexpr int hideIcon = 9;
    static constexpr int showIcon = 10;
    static constexpr int showOffer = 11;
    static constexpr int showMore = 12;
    static constexpr int showTask = 13;
    static constexpr int showPauseInterstitial = 14;
    static constexpr int showWinInterstitial = 15;
    static constexpr int showFailedInterstitial = 16;
    static constexpr int showWinNative = 17;
    static constexpr int showPauseNative = 18;
    static constexpr int showFaildNative = 19;
    static constexpr int onTaskReward = 20;
    static constexpr int onGiftInterstitialResp = 21;
    static constexpr int onVedioResp = 22;
    static constexpr int setLevel = 23;
    static constexpr int hasNative = 24;
    static constexpr int hasBanner = 25;
    static constexpr int hasVideo = 26;
    static constexpr int hasInterstitialGift = 27;
    static constexpr int startLevel = 28;
    static constexpr int failLevel = 29;
    static constexpr int finishLevel = 30;
    static constexpr int hasMore = 31;
    static constexpr int hasOffer = 32;
    static constexpr int onExit = 33;
    static constexpr int useProp = 34;
    static constexpr int buyProp = 35;
    static constexpr int bounesCoins = 36;
    static constexpr int showMarket = 37;
    static constexpr int showGoogleLeaderboard = 38;
    static constexpr int buyCoinsRequest = 39;
    static constexpr int buyCoinsResult = 40;
    static constexpr int submitHightLevelScore = 41;
    static constexpr int hideHomeInterstitial = 42;
    static constexpr int buyCoinsStatistics = 43;
    // From here on the values are no longer consecutive, so a new id cannot be derived by counting
    // on from the previous line, and the ids do not suit a table indexed by position.
    static constexpr int hasAllOffer = 200;
    static constexpr int showAllOffer = 210;
    // These two ids tell the leaderboard loads apart; they must stay distinct.
    static constexpr int loadGoogleleaderboard = 401;
    static constexpr int loadPlayerLeaderboard = 402;
    static constexpr int loginGooglePlayFailed = 440;
    static constexpr int onAdClick = 501;
    static constexpr int purchaseVerifySuccess = 601;
};

}  // namespace crumble::Tessaroon
