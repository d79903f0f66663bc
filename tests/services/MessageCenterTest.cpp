/*
 * Checks the publish and subscribe service: who hears a broadcast, in what order, and when a
 * listener stops hearing. Listeners append their tag to a shared list, so comparing that list
 * after a broadcast shows both order and repetition. The tests then change the subscriptions by
 * hand, from inside a running broadcast, by loading a scene, by destroying an owner and by
 * throwing. A scene load takes effect only when a frame is run, so those tests call Frame() before
 * looking.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "services/MessageCenter.h"
#include "services/MessageEvents.h"
#include "support/LogCapture.h"

namespace crumble {
namespace {

using test::LogCapture;

constexpr std::string_view kRefresh = MessageEvents::UI_Refresh;

class MessageCenterTest : public ::testing::Test {
protected:
    MessageCenter::ListenerId Note(std::string tag, std::string_view name = kRefresh) {
        // The tag is copied into the listener, which runs long after this call has returned.
        return MessageCenter::AddListener(name, [this, tag] { heard.push_back(tag); });
    }

    App& app() { return *app_; }
    // A new run: the old world, and every listener in it, is gone.
    void Restart() {
        // Ends the old app before the new one starts. The heard list is not cleared here, so a
        // test that restarts must empty it itself.
        app_.reset();
        app_.emplace();
    }

    std::vector<std::string> heard;

private:
    // Declared after the heard list and so destroyed before it: the listeners that write to the
    // list are gone while it still exists.
    std::optional<App> app_{std::in_place};
};

class Owner : public Component {};

TEST_F(MessageCenterTest, ListenersRunAtOnceInSubscriptionOrder) {
    Note("a");
    Note("b");
    Note("c");
    Note("other", "Elsewhere");
    MessageCenter::Broadcast(kRefresh);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    MessageCenter::Broadcast(kRefresh);
    // Three more entries, 3 + 3 = 6: a subscription is not used up by the first broadcast.
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(MessageCenterTest, ABroadcastWithoutListenersIsSilent) {
    LogCapture log;
    MessageCenter::Broadcast(kRefresh);
    Note("a", "Elsewhere");
    MessageCenter::Broadcast(kRefresh);
    // Removing an unknown id, or from a name nobody listens to, is a quiet no-op.
    MessageCenter::RemoveListener(kRefresh, 12345);
    MessageCenter::RemoveListener("Nobody", 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MessageCenterTest, EveryListenerIsDroppedWhenASceneFinishesLoading) {
    // This listener is added while the scene is being built, before loading finishes, so it is
    // dropped together with the older ones. Subscriptions meant to last must come after that
    // point.
    app().scenes().RegisterScene("LevelSelect", [this] { Note("during the build"); });
    Note("before");
    SceneManager::LoadScene("LevelSelect");
    MessageCenter::Broadcast(kRefresh);
    EXPECT_EQ(heard, (std::vector<std::string>{"before"}));  // the load lands at frame end

    app().Frame();
    heard.clear();
    MessageCenter::Broadcast(kRefresh);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(MessageCenter::ListenerCount(kRefresh), 0u);

    Note("after");
    MessageCenter::Broadcast(kRefresh);
    EXPECT_EQ(heard, (std::vector<std::string>{"after"}));
    ASSERT_NE(MessageCenter::Instance(), nullptr);
}

TEST_F(MessageCenterTest, ChangesDuringABroadcast) {
    struct Case {
        std::string what;
        std::vector<std::string> first, second;
    };
    // Each case wires "a", "b", "c" and lets "a" change the list while it runs.
    const auto wire = [this](const std::string& what) {
        MessageCenter::ListenerId b = 0;
        MessageCenter::ListenerId a = 0;
        // Takes the ids by reference because neither is known yet when the lambda is made. They
        // are locals of this helper, so both broadcasts have to happen before it returns, and the
        // next row's Restart() discards the listener.
        a = MessageCenter::AddListener(kRefresh, [this, what, &a, &b] {
            heard.push_back("a");
            if (what == "a removes b") MessageCenter::RemoveListener(kRefresh, b);
            if (what == "a removes itself") MessageCenter::RemoveListener(kRefresh, a);
            if (what == "a adds d") Note("d");
            if (what == "a broadcasts another name") MessageCenter::Broadcast("Inner");
        });
        b = Note("b");
        Note("c");
        Note("inner", "Inner");
        MessageCenter::Broadcast(kRefresh);
        std::vector<std::string> first = heard;
        heard.clear();
        // Without this, "a" would add a second "d" during the second broadcast and blur the
        // result.
        if (what == "a adds d") MessageCenter::RemoveListener(kRefresh, a);
        MessageCenter::Broadcast(kRefresh);
        std::vector<std::string> second = heard;
        heard.clear();
        return std::pair{first, second};
    };
    // A removal counts at once, so "b" is skipped in the same round, but an addition waits for the
    // next one. Removing itself does not make "a" skip its successor. A nested broadcast runs to
    // its end before the outer one goes on, hence "inner" between "a" and "b".
    const Case cases[] = {
        {"a removes b", {"a", "c"}, {"a", "c"}},
        {"a removes itself", {"a", "b", "c"}, {"b", "c"}},
        {"a adds d", {"a", "b", "c"}, {"b", "c", "d"}},
        {"a broadcasts another name", {"a", "inner", "b", "c"}, {"a", "inner", "b", "c"}},
    };
    for (const Case& c : cases) {
        Restart();
        const auto [first, second] = wire(c.what);
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(second, c.second) << c.what;
    }
}

TEST_F(MessageCenterTest, AListenerIsNeverCalledAfterItsOwnerIsDestroyed) {
    GameObject* panel = GameObject::Create("Panel");
    const Owner& owner = *panel->AddComponent<Owner>();
    // Passing the owner ties the subscription to that component, so nothing here has to remove it
    // by id.
    MessageCenter::AddListener(kRefresh, owner, [this] { heard.push_back("panel"); });
    Note("other");
    MessageCenter::Broadcast(kRefresh);
    GameObject::DestroyImmediate(panel);
    MessageCenter::Broadcast(kRefresh);
    // "panel" appears once, from the round before its object was destroyed, while "other" is heard
    // in both.
    EXPECT_EQ(heard, (std::vector<std::string>{"panel", "other", "other"}));
    EXPECT_EQ(MessageCenter::ListenerCount(kRefresh), 1u);
}

TEST_F(MessageCenterTest, AFailingListenerIsLoggedAndTheRestStillHear) {
    LogCapture log;
    Note("a");
    // Placed between two others to show that the exception neither stops the round nor reaches the
    // caller of Broadcast().
    MessageCenter::AddListener(kRefresh, [] { throw std::runtime_error("panel is gone"); });
    Note("c");
    MessageCenter::Broadcast(kRefresh);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(log.Errors({"UI_Refresh", "panel is gone"}), 1);
}

TEST_F(MessageCenterTest, TheServiceSurvivesSceneLoadsAndStaysSingle) {
    app().scenes().RegisterScene("Play", [] {});
    Note("a");
    MessageCenter* center = MessageCenter::Instance();
    SceneManager::LoadScene("Play");
    app().Frame();
    EXPECT_EQ(MessageCenter::Instance(), center);
    // A second copy of the service must give way to the first, which stays the instance; the frame
    // run before the checks gives its removal time to take effect.
    GameObject::Create("Another")->AddComponent<MessageCenter>();
    app().Frame();
    EXPECT_EQ(MessageCenter::Instance(), center);
    EXPECT_EQ(GameObject::FindObjectsOfType<MessageCenter>().size(), 1u);
}

}  // namespace
}  // namespace crumble
