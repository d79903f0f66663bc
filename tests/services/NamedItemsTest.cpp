/*
 * Checks small service pieces against fixed expected values: page texts, product and message
 * numbers, shared waits, the loader's object, a try-out component and the player data's start-up.
 * The first tests compare constants and need no running game. The later ones work inside an App,
 * step it frame by frame and read component state after the step. The wait tests share a fixture
 * whose tween keeps an object moving, so the position a routine records tells in which phase of
 * the frame it resumed.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/app/App.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/Behaviour.h"
#include "platform/tween/Tween.h"
#include "services/BezierUtil.h"
#include "services/DOBezierTest.h"
#include "services/PageType.h"
#include "services/PlayerDataFixture.h"
#include "services/ResMgr.h"
#include "services/SDKAgent.h"
#include "services/SDKID.h"
#include "services/SDKMsgInfo.h"
#include "services/SKUType.h"
#include "services/Yielders.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

// --- page names -------------------------------------------------------------------

struct PageCase {
    std::string_view agent;  // empty: the agent has no such page
    std::string_view page;
    std::string_view text;
};

// The agent's pages and the page types are the same names, the shop aside.
TEST(PageNames, TheAgentAndThePageTypesNameTheSamePagesTheShopAside) {
    using Tessaroon::PageType;
    const PageCase cases[] = {
        {SDKAgent::PAGE_GIFT, PageType::PAGE_GIFT, "gift"},
        {SDKAgent::PAGE_HOME, PageType::PAGE_HOME, "home"},
        {SDKAgent::PAGE_MAIN, PageType::PAGE_MAIN, "main"},
        {SDKAgent::PAGE_PAUSE, PageType::PAGE_PAUSE, "pause"},
        {SDKAgent::PAGE_EXIT, PageType::PAGE_EXIT, "exit"},
        {SDKAgent::PAGE_LOADING, PageType::PAGE_LOADING, "loading"},
        {SDKAgent::PAGE_SWITCHIN, PageType::PAGE_SWITCHIN, "switchin"},
        {SDKAgent::PAGE_APPOUT, PageType::PAGE_APPOUT, "appout"},
        {SDKAgent::PAGE_SUCCESS, PageType::PAGE_SUCCESS, "success"},
        {SDKAgent::PAGE_FAIL, PageType::PAGE_FAIL, "failed"},
        {"", PageType::PAGE_SHOP, "shop"},
    };
    // Both sides are compared with the literal and not just with each other, which also catches a
    // change made to both at once. The shop row has an empty agent text, so only its page text is
    // compared.
    for (const PageCase& c : cases) {
        EXPECT_EQ(c.page, c.text);
        if (!c.agent.empty()) {
            EXPECT_EQ(c.agent, c.text);
        }
    }
}

// --- product kinds and message ids, in the product namespace ------------------------

TEST(ProductKinds, NumberTheProductsInShopOrder) {
    using Tessaroon::SKUType;
    const std::pair<SKUType, int> cases[] = {
        {SKUType::Coin0099, 0}, {SKUType::Coin0499, 1}, {SKUType::Coin0999, 2},
        {SKUType::Coin1999, 3}, {SKUType::Coin4999, 4}, {SKUType::Coin9999, 5},
        {SKUType::Pack0099, 6}, {SKUType::Pack0499, 7}, {SKUType::Pack1999, 8},
        {SKUType::Pack4999, 9}, {SKUType::Ads, 10}};
    // The numbers are written out so that an enumerator put in the middle fails here: one inserted
    // before Pack0099 would turn its 6 into 7.
    for (const auto& [kind, value] : cases) EXPECT_EQ(static_cast<int>(kind), value);
    // Checked while compiling: a non-static data member or a virtual function in SKUID stops the
    // build.
    static_assert(std::is_empty_v<Tessaroon::SKUID>, "a product id class holds nothing");
}

TEST(NativeMessages, AMessageCarriesItsIdAndAValueOfAnyKind) {
    // The literal is wrapped in std::string because any_cast asks for the exact stored type. Held
    // as a const char*, it would make the cast below throw std::bad_any_cast.
    const SDKMsgInfo leaderboard(Tessaroon::SDKID::loadGoogleleaderboard,
                                 std::string("high_level"));
    EXPECT_EQ(leaderboard.id, 401);
    EXPECT_EQ(std::any_cast<std::string>(leaderboard.data), "high_level");
    const SDKMsgInfo level(Tessaroon::SDKID::setLevel, 12);
    EXPECT_EQ(level.id, 23);
    EXPECT_EQ(std::any_cast<int>(level.data), 12);
    // Empty braces give data without a value, which has_value tells apart from a stored 0 or an
    // empty text.
    const SDKMsgInfo empty(Tessaroon::SDKID::purchaseVerifySuccess, {});
    EXPECT_EQ(empty.id, 601);
    EXPECT_FALSE(empty.data.has_value());
}

// --- shared waits ---------------------------------------------------------------------

// The x position of a tweened object when a routine resumed, and the frame.
struct Resumed {
    // Stays -1 until the routine resumes, so a test can tell a routine that still waits from one
    // that has gone on.
    std::int64_t frame = -1;
    float x = -1;
};

class Waiter : public Behaviour {
public:
    Resumed resumed;

    // The coroutine keeps the reference and not a copy, so the wait must live until the routine
    // resumes. The tests pass the shared objects of Yielders, which come back at the same address
    // on a repeated call.
    template <class Wait>
    Routine WaitFor(const Wait& wait) {
        co_await wait;
        resumed = {Time::frameCount(), transform().position().x};
    }
};

// The object moves right in every frame's tween phase, which comes before the
// routine phase and the end of the frame.
class SharedWaitTest : public ::testing::Test {
protected:
    // The App member is built before this body runs, so the object is created inside a running
    // App. The tween covers 10 units in one second; after two frames it is under way and far from
    // done, so the one frame a test adds still moves the object.
    SharedWaitTest() {
        waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
        Tween::Move(waiter->transform(), {10, 0, 0}, 1.0);
        app.Frame();
        app.Frame();
    }
    float x() const { return waiter->transform().position().x; }

    App app;
    Waiter* waiter = nullptr;
};

TEST_F(SharedWaitTest, EndOfFrameResumesAfterTheFramesTweens) {
    EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
    const float before = x();
    waiter->StartRoutine(waiter->WaitFor(Yielders::EndOfFrame()));
    app.Frame();
    // Without movement in this frame the position check below would pass even for a routine that
    // resumed before the tweens, so the test stops here in that case.
    ASSERT_GT(x(), before);
    EXPECT_EQ(waiter->resumed.frame, Time::frameCount());
    EXPECT_EQ(waiter->resumed.x, x()) << "the frame's tweens had run";
}

// Every frame is one fixed step, so the next step's wait resumes in the next
// frame's routine phase, once that frame's tweens have moved the object.
TEST_F(SharedWaitTest, FixedUpdateResumesAtTheNextStep) {
    EXPECT_EQ(&Yielders::FixedUpdate(), &Yielders::FixedUpdate());
    const float before = x();
    waiter->StartRoutine(waiter->WaitFor(Yielders::FixedUpdate()));
    // Starting the routine must not carry it past its wait, so the initial -1 is still there
    // before a frame has run.
    EXPECT_EQ(waiter->resumed.frame, -1) << "no step has come yet";
    app.Frame();
    ASSERT_GT(x(), before);
    EXPECT_EQ(waiter->resumed.frame, Time::frameCount());
    EXPECT_EQ(waiter->resumed.x, x()) << "the step's tweens had run";
}

TEST(YieldersUntyped, AWaitOfAnUntypedValueIsNotImplemented) {
    // The untyped overload refuses whatever the std::any holds: 0.5f would be a usable wait, yet
    // it throws just as an empty value does.
    EXPECT_THROW(Yielders::GetWaitForSeconds(std::any(0.5f)), std::logic_error);
    EXPECT_THROW(Yielders::GetWaitForSeconds(std::any()), std::logic_error);
    // Numbers still choose the typed overload.
    EXPECT_EQ(Yielders::GetWaitForSeconds(0.5f).seconds, 0.5);
    // An int could also be wrapped in a std::any, but an arithmetic conversion ranks ahead of that
    // user-defined one.
    EXPECT_EQ(Yielders::GetWaitForSeconds(2).seconds, 2.0);
}

// --- the loader's object ------------------------------------------------------------

TEST(ResMgrObject, TheLoadersObjectIsRememberedOnFirstRequest) {
    App app;
    GameObject* object = GameObject::Create("ResMgr");
    ResMgr* loader = object->AddComponent<ResMgr>(1);
    EXPECT_EQ(loader->CachedGameObject(), object);
    // The first request has to come before the rename. Afterwards a search for the name ResMgr
    // would miss the object, so the unchanged answer cannot come from a fresh lookup by that name.
    object->SetName("renamed");
    EXPECT_EQ(loader->CachedGameObject(), object);
}

// --- a try-out component outside the game's flow -----------------------------------------

// A template with the three points and the mover; the flight is four straight
// pieces over one second.
constexpr std::string_view kBezierTemplate = R"({ "name": "Try", "components": [
    { "type": "DOBezierTest", "easeType": "Linear", "segament": 4, "duration": 1,
      "point1": "P1", "point2": "P2", "point3": "P3", "moveObject": "Mover" } ],
  "children": [
    { "name": "P1", "transform": { "position": [0, 0, 0] } },
    { "name": "P2", "transform": { "position": [4, 8, 0] } },
    { "name": "P3", "transform": { "position": [8, 0, 0] } },
    { "name": "Mover", "transform": { "position": [20, 20, 0] } } ] })";

TEST(DOBezierTestComponent, APressFliesTheMoverFromTheFirstPointAlongTheCurve) {
    App app;
    // Registered before the template is parsed and instantiated, because the template refers to
    // the component only by this type name.
    ComponentRegistry::Register<DOBezierTest>("DOBezierTest", &DOBezierTest::ReadFields);
    const auto parsed = ObjectTemplate::Parse(kBezierTemplate, "try");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    GameObject* root = parsed.value()->Instantiate();
    auto* tryOut = root->GetComponent<DOBezierTest>();
    ASSERT_NE(tryOut, nullptr);
    EXPECT_EQ(tryOut->segament, 4);
    EXPECT_EQ(tryOut->duration, 1.0f);
    Transform& mover = *tryOut->moveObject;
    // The mover rests at (20, 20), away from the three points, so a flight that began without a
    // press would show in its position.
    app.RunFrames(10);
    EXPECT_EQ(mover.position(), (Vector3{20, 20, 0})) << "nothing moves before a press";

    // The press goes in before the frame that is to see it; the path is then ready after that
    // single frame.
    Input::InjectPointerDown({100, 100});
    app.Frame();
    EXPECT_EQ(tryOut->path, BezierUtil::GetPath(4, {0, 0, 0}, {4, 8, 0}, {8, 0, 0}));
    // One frame into the flight x must be near 0, far from both the resting 20 and the end at 8.
    EXPECT_LT(mover.position().x, 1.0f) << "it starts from the first point";
    // At 60 frames a second this is the full duration of 1, on top of the frame already flown, so
    // the mover has reached the third point.
    app.RunFrames(60);
    EXPECT_NEAR(mover.position().x, 8, 1e-4);
    EXPECT_NEAR(mover.position().y, 0, 1e-4);
}

TEST(DOBezierTestComponent, AnUnknownEaseIsReportedAndTheFlightStaysLinear) {
    App app;
    // Capturing starts before the template is read, so that a report made while reading the fields
    // is counted.
    test::LogCapture log;
    ComponentRegistry::Register<DOBezierTest>("DOBezierTest", &DOBezierTest::ReadFields);
    const auto parsed = ObjectTemplate::Parse(
        R"({ "name": "Try", "components": [ { "type": "DOBezierTest", "easeType": "Wobbly" } ] })",
        "try");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    auto* tryOut = parsed.value()->Instantiate()->GetComponent<DOBezierTest>();
    ASSERT_NE(tryOut, nullptr);
    EXPECT_EQ(tryOut->easeType, Ease::Linear);
    EXPECT_EQ(log.Errors({"easeType", "Wobbly"}), 1);
}

// --- the player data's start-up and its two idle members ----------------------------------

class PlayerDataStartUp : public test::PlayerDataTest {};

TEST_F(PlayerDataStartUp, SwitchesVerticalSyncOffAndRunsSixtyFramesASecond) {
    // Vertical sync must be on beforehand, or finding it off after the start would prove nothing.
    ASSERT_TRUE(app().vsync());
    StartService();
    EXPECT_FALSE(app().vsync());
    EXPECT_EQ(App::kFramesPerSecond, 60);
    // Only the difference counts, so frames run earlier do not matter: 60 frames of 1,000 ticks
    // are 60,000 ticks.
    const Ticks start = Time::ticks();
    app().RunFrames(60);
    EXPECT_EQ(Time::ticks() - start, kTicksPerSecond) << "60 frames are one second of game time";
}

TEST_F(PlayerDataStartUp, LifeInfinityAndIsAddCoinChangeNothing) {
    GameDataManager& service = StartService();
    EXPECT_FALSE(service.isAddCoin) << "nothing sets the callback";
    // Bound as a reference so that the last check reads the running count and not its value at
    // this point. Counting begins after the start, which keeps start-up refreshes out.
    const int& refreshes = CountRefreshes();
    // Copies of both the live data and the saved record, so a change to either one alone is
    // noticed.
    const GameData before = service.gameData;
    const GameData saved = SavedRecord();
    service.LifeInfinity();
    EXPECT_EQ(service.gameData, before);
    EXPECT_EQ(SavedRecord(), saved);
    EXPECT_EQ(refreshes, 0);
}

}  // namespace
}  // namespace crumble
