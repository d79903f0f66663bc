/*
 * Checks asynchronous loads: a request returns at once, the reading goes on elsewhere, and the
 * callback runs in a later App frame, in request order. Small test kinds with their own loaders
 * block, count calls or note their thread, through globals that the fixture's SetUp resets. Ask
 * files each callback as an Arrival. The tests then alternate WaitForPendingLoads, which lets the
 * reading finish, with app.Frame, which delivers, and look at the arrivals between the two.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "AssetsTestSupport.h"
#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"

namespace crumble {
namespace {

using test::kFixtures;
using test::LogLines;

// A one-way door between the test and a loader on a worker thread.
class Door {
public:
    void Open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Notified after the lock is released, so a woken waiter does not run straight into a held
        // mutex.
        changed_.notify_all();
    }
    void Close() {
        const std::lock_guard lock(mutex_);
        open_ = false;
    }
    void WaitOpen() {
        std::unique_lock lock(mutex_);
        // The predicate lets a waiter through when the door was opened before the wait began, and
        // sends it back to sleep after a spurious wakeup.
        changed_.wait(lock, [this] { return open_; });
    }
    // Only a guard against a lost worker: the test never relies on the time.
    bool WaitOpenAWhile() {
        std::unique_lock lock(mutex_);
        // The result is the predicate's last value: false means ten seconds passed with the door
        // still shut.
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

Door g_slowMayFinish;  // the slow loader waits for it
Door g_quickFinished;  // the quick loader opens it
// Atomic because the loader that counts runs on a worker while the test thread resets and reads
// it.
std::atomic<int> g_countedLoads = 0;
// A default-constructed id belongs to no thread, so it doubles as the mark that the loader has not
// run.
std::thread::id g_workerLoaderThread;
std::thread::id g_mainLoaderThread;

// These types carry no data and serve only as distinct kinds. Each gets a loader in
// RegisterTestKinds, except NeverRegistered.
struct Slow {};
struct Quick {};
struct Counted {};
struct OnWorker {};
struct OnMain {};
struct NeverRegistered {};

template <class T>
Result<std::shared_ptr<T>> Made() {
    return std::make_shared<T>();
}

void RegisterTestKinds() {
    Resources::RegisterKind<Slow>({".txt"}, [](const std::filesystem::path&) {
        // Blocks the thread that runs the loader, so a test that asks for Slow must open this door
        // or the load never ends.
        g_slowMayFinish.WaitOpen();
        return Made<Slow>();
    });
    Resources::RegisterKind<Quick>({".txt"}, [](const std::filesystem::path&) {
        g_quickFinished.Open();
        return Made<Quick>();
    });
    Resources::RegisterKind<Counted>({".txt"}, [](const std::filesystem::path&) {
        ++g_countedLoads;
        return Made<Counted>();
    });
    Resources::RegisterKind<OnWorker>({".txt"}, [](const std::filesystem::path&) {
        g_workerLoaderThread = std::this_thread::get_id();
        return Made<OnWorker>();
    });
    Resources::RegisterKind<OnMain>(
        {".txt"},
        [](const std::filesystem::path&) {
            g_mainLoaderThread = std::this_thread::get_id();
            return Made<OnMain>();
        },
        Resources::LoadThread::Main);
}

// One callback's arrival: which request, on which frame, with what.
struct Arrival {
    std::string tag;
    std::int64_t frame;
    // The type is erased so that arrivals of different kinds fit in one list. Comparing with null
    // or with another shared_ptr still works.
    std::shared_ptr<void> asset;
};

class LoadAsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetFolder(kFixtures);
        RegisterTestKinds();
        // The globals outlive a test, so a door left open or a count left over would leak into the
        // next one.
        g_slowMayFinish.Close();
        g_quickFinished.Close();
        g_countedLoads = 0;
        g_workerLoaderThread = {};
        g_mainLoaderThread = {};
    }

    template <class T = TextAsset>
    void Ask(std::string_view path, std::string tag) {
        // The callback keeps a bare pointer to the fixture, so it may run only while the fixture
        // is alive. The tag is copied, since Ask has returned by then.
        Resources::LoadAsync<T>(path, [this, tag](std::shared_ptr<T> asset) {
            arrivals.push_back({tag, app.clock().frameCount(), std::move(asset)});
        });
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> tags;
        for (const Arrival& a : arrivals) tags.push_back(a.tag);
        return tags;
    }
    std::string TextOf(const Arrival& arrival) const {
        // The cast is right only for an arrival asked for as TextAsset, because the pointer no
        // longer knows its type.
        return arrival.asset ? static_cast<TextAsset*>(arrival.asset.get())->text() : "<null>";
    }

    LogLines log;
    std::vector<Arrival> arrivals;
    // Declared last and so destroyed first, while the arrivals and the log that callbacks use
    // still exist.
    App app;
};

using Tags = std::vector<std::string>;

TEST_F(LoadAsyncTest, ArrivesOnTheNextFrameAndNeverInsideTheRequest) {
    // Three frames pass first, so the delivery has to carry frame number 4 and not merely the
    // first frame of the app.
    app.RunFrames(3);
    Ask("Text/plain", "plain");
    EXPECT_TRUE(arrivals.empty());
    Resources::WaitForPendingLoads();
    EXPECT_TRUE(arrivals.empty());  // read, but only a frame hands it over

    app.Frame();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].frame, 4);
    EXPECT_EQ(TextOf(arrivals[0]), "plain text\n");
    app.RunFrames(2);
    EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(LoadAsyncTest, ArrivalsKeepRequestOrderAndFailuresArriveAsNull) {
    // Failures are mixed in among successes, so a null that was dropped, or sent ahead because it
    // was known early, would break the order.
    Ask("Text/plain", "plain");
    Ask("Text/missing", "missing");
    Ask("Text/both", "both");
    Ask("../fixtures/Text/plain", "escape");
    Ask<NeverRegistered>("Text/plain", "never");
    Ask("Levels/table", "table");
    Resources::WaitForPendingLoads();
    app.Frame();

    EXPECT_EQ(Order(), (Tags{"plain", "missing", "both", "escape", "never", "table"}));
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(a.tag);
        EXPECT_EQ(a.frame, 1);
        const bool shouldFail = a.tag == "missing" || a.tag == "escape" || a.tag == "never";
        EXPECT_EQ(a.asset == nullptr, shouldFail);
    }
    // The sixth request, index 5, comes after three failures and still has its own text.
    EXPECT_EQ(TextOf(arrivals[5]), "table");
    EXPECT_EQ(log.Errors({"\"Text/missing\""}), 1) << log.All();
    EXPECT_EQ(log.Errors({"\"../fixtures/Text/plain\""}), 1) << log.All();
    EXPECT_EQ(log.Errors({"NeverRegistered"}), 1) << log.All();
}

TEST_F(LoadAsyncTest, ACachedAssetStillArrivesOnTheNextFrame) {
    const auto loaded = Resources::Load<TextAsset>("Text/plain");
    ASSERT_NE(loaded, nullptr);
    Ask("Text/plain", "cached");
    EXPECT_TRUE(arrivals.empty());
    app.Frame();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].asset, loaded);
}

TEST_F(LoadAsyncTest, ARequestMadeWhileDeliveringWaitsForTheNextFrame) {
    // The second asks for what the first just put in the cache, so it is ready at once.
    Resources::LoadAsync<TextAsset>("Text/plain", [this](std::shared_ptr<TextAsset>) {
        arrivals.push_back({"first", app.clock().frameCount(), nullptr});
        Ask("Text/plain", "second");
    });
    Resources::WaitForPendingLoads();
    app.Frame();
    // Gives the second request time to become ready, so that only the rule about frames can be
    // holding it back.
    Resources::WaitForPendingLoads();
    EXPECT_EQ(Order(), (Tags{"first"}));
    app.Frame();
    ASSERT_EQ(Order(), (Tags{"first", "second"}));
    EXPECT_EQ(arrivals[1].frame, 2);
}

TEST_F(LoadAsyncTest, ASlowLoadHoldsBackTheOnesAskedForAfterIt) {
    // A failed ASSERT returns from the test at once, and the destructor opens the door on that
    // path too. Opening it a second time on the normal path changes nothing.
    struct OpenOnExit {
        ~OpenOnExit() { g_slowMayFinish.Open(); }  // never leave a worker stuck
    } openOnExit;
    Ask<Slow>("Text/plain", "slow");
    Ask<Quick>("Text/plain", "quick");
    // The quick loader has been reached while the slow one is still blocked, so the two must be
    // able to run at the same time.
    ASSERT_TRUE(g_quickFinished.WaitOpenAWhile());
    app.Frame();
    EXPECT_TRUE(arrivals.empty());

    g_slowMayFinish.Open();
    Resources::WaitForPendingLoads();
    app.Frame();
    EXPECT_EQ(Order(), (Tags{"slow", "quick"}));
}

TEST_F(LoadAsyncTest, LoadersRunOnAWorkerUnlessTheKindAsksForTheMainThread) {
    Ask<OnWorker>("Text/plain", "worker");
    Ask<OnMain>("Text/plain", "main");
    Resources::WaitForPendingLoads();
    // The wait does not run a main-thread loader either: the id is still unset here, and the frame
    // below fills it in.
    EXPECT_EQ(g_mainLoaderThread, std::thread::id{});  // not inside the request
    app.Frame();
    EXPECT_EQ(Order(), (Tags{"worker", "main"}));
    EXPECT_NE(g_workerLoaderThread, std::thread::id{});
    EXPECT_NE(g_workerLoaderThread, std::this_thread::get_id());
    EXPECT_EQ(g_mainLoaderThread, std::this_thread::get_id());
}

TEST_F(LoadAsyncTest, RequestsForOneAssetShareOneLoadAndFillTheCache) {
    Ask<Counted>("Text/plain", "a");
    Ask<Counted>("Text/plain", "b");
    Resources::WaitForPendingLoads();
    app.Frame();
    ASSERT_EQ(Order(), (Tags{"a", "b"}));
    ASSERT_NE(arrivals[0].asset, nullptr);
    EXPECT_EQ(arrivals[0].asset, arrivals[1].asset);
    // A synchronous load gives the same object and the count stays at 1, so it was served from the
    // cache.
    EXPECT_EQ(Resources::Load<Counted>("Text/plain"), arrivals[0].asset);
    EXPECT_EQ(g_countedLoads, 1);
}

TEST_F(LoadAsyncTest, ACallbackThatThrowsIsLoggedAndTheOthersStillArrive) {
    Resources::LoadAsync<TextAsset>("Text/plain", [](std::shared_ptr<TextAsset>) {
        throw std::runtime_error("listener broke");
    });
    // Asked for after the throwing one and due in the same frame, so an exception that escaped the
    // delivery would lose it.
    Ask("Text/both", "after");
    Resources::WaitForPendingLoads();
    app.Frame();
    EXPECT_EQ(Order(), (Tags{"after"}));
    EXPECT_EQ(log.Errors({"\"Text/plain\"", "listener broke"}), 1) << log.All();
}

TEST(LoadAsyncLifetime, LoadsStillOnTheirWayGoWithTheApp) {
    bool called = false;
    {
        // The inner scope destroys this app before any frame has run, with the request still
        // undelivered.
        const App first;
        Resources::SetFolder(kFixtures);
        Resources::LoadAsync<TextAsset>("Text/plain",
                                        [&](std::shared_ptr<TextAsset>) { called = true; });
    }
    App second;
    // A load that had outlived the first app would get its chance to arrive here, in the wait or
    // in the two frames that follow.
    Resources::WaitForPendingLoads();
    second.RunFrames(2);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace crumble
