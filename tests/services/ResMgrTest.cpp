/*
 * Drives ResMgr, a cached asset loader, over real files in a folder of the fixture's own. A test
 * starts a loader, asks for names with listeners attached and steps frames; what the listeners
 * were told collects in `heard`, where its order can be compared. A background request waits in a
 * queue, is started by one frame and delivered by a later one, while a cached or empty name is
 * answered inside the call. Loads at once return their asset directly and fill the same cache. The
 * loader is reached through a single current instance, so the fixture builds a new app for each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/audio/LogLines.h"
#include "platform/core/GameObject.h"
#include "services/BridgeTestSupport.h"
#include "services/LoadListener.h"
#include "services/ResMgr.h"

namespace crumble {
namespace {

using test::ResourceFolder;

class ResMgrTest : public ::testing::Test {
protected:
    ResMgrTest() {
        for (const char* name : {"a", "b", "c", "d", "e"})
            folder_.Write(std::string("Text/") + name + ".txt", name);
        // One file that can be read both as plain text and as an object template, for the test
        // that tells kinds apart.
        folder_.Write("Prefabs/both.json", R"({"name": "both"})");
        // The app is made only after the files are written, since its settings come from that
        // folder; hence the optional.
        app_.emplace(folder_.AppSettings());
    }

    const ResourceFolder& folder() const { return folder_; }
    App& app() { return *app_; }

    // The reference is valid only while the loader's game object lives.
    ResMgr& StartLoader(int loadsAtOnce = ResMgr::CoreCount()) {
        return *GameObject::Create("ResMgr")->AddComponent<ResMgr>(loadsAtOnce);
    }
    // Each frame with every platform load read first, so what was started is delivered.
    void Frame() {
        // Without this wait the frame that delivers a load would depend on how fast the disk is,
        // and the exact counts per frame could not be checked.
        Resources::WaitForPendingLoads();
        app().Frame();
    }

    // A listener that writes "<tag>:<text>" or "<tag>:failed" into `heard`.
    std::shared_ptr<LoadListener> Note(std::string tag) {
        return std::make_shared<LoadListener>(
            [this, tag](const ResMgr::Asset& asset) {
                // `As` gives null when the asset is of another kind, which is then heard as
                // "<tag>:?" and fails the comparison.
                const auto text = asset.As<TextAsset>();
                heard.push_back(tag + ":" + (text ? text->text() : "?"));
            },
            [this, tag] { heard.push_back(tag + ":failed"); });
    }

    std::vector<std::string> heard;

private:
    ResourceFolder folder_;
    // Declared last so that it is destroyed first, while the folder and `heard`, which listeners
    // write to, still exist.
    std::optional<App> app_;
};

// --- the bound -------------------------------------------------------------

TEST_F(ResMgrTest, TheBoundIsTheProcessorCountFrom1To8) {
    EXPECT_EQ(ResMgr::ProcessorCount(), 0);  // no loader yet
    StartLoader();
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The standard lets hardware_concurrency return 0 when the count is unknown; the clamp turns
    // that into 1, and 16 processors into 8.
    EXPECT_EQ(ResMgr::ProcessorCount(), std::clamp(cores, 1, 8));
    // A bound given by hand is clamped as well: 0 becomes 1 and 12 becomes 8. These loaders belong
    // to no game object, so only the stored number is looked at.
    for (const auto& [asked, kept] : {std::pair{0, 1}, {1, 1}, {3, 3}, {8, 8}, {12, 8}}) {
        EXPECT_EQ(ResMgr(asked).loadsAtOnce(), kept) << asked;
    }
}

// One row of the table: a bound and the state expected after each frame. The number of steps is
// also the number of frames run.
struct BoundCase {
    const char* what;
    int loadsAtOnce;
    // After each frame: loads in flight, loads waiting, and who was told that frame.
    struct Step {
        std::size_t loading;
        std::size_t waiting;
        std::vector<std::string> told;
    };
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BoundCase.
void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.what;
}

class LoadBound : public ResMgrTest, public ::testing::WithParamInterface<BoundCase> {};

// Five new names handed over at once: each frame finishes what is done,
// newest first, then starts from the queue in order while under the bound.
TEST_P(LoadBound, StartsInQueueOrderAndNeverMoreThanTheBound) {
    ResMgr& loader = StartLoader(GetParam().loadsAtOnce);
    Frame();  // the loader is up
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        loader.LoadAsset<TextAsset>(std::string("Text/") + name, Note(name));
    }
    EXPECT_TRUE(heard.empty());
    // Asking only queues: even with a free place under the bound, nothing starts until the next
    // frame.
    EXPECT_EQ(loader.waitingCount(), 5u);
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const BoundCase::Step& step = GetParam().steps[i];
        // Cleared before each frame, so a step lists only who was told in that frame and not
        // everyone so far.
        heard.clear();
        Frame();
        EXPECT_EQ(loader.loadingCount(), step.loading) << "frame " << i + 1;
        EXPECT_EQ(loader.waitingCount(), step.waiting) << "frame " << i + 1;
        EXPECT_EQ(heard, step.told) << "frame " << i + 1;
    }
}

// With a bound of 2, frame 1 starts a and b and leaves three waiting. Frame 2 tells b, then a, and
// starts c and d, leaving one. Frame 3 tells d, then c, and starts e; frame 4 tells e and both
// counts are 0. Finishing comes before starting, so a freed place is filled in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadBound,
    ::testing::Values(
        BoundCase{"one_at_a_time",
                  1,
                  {{1, 4, {}},
                   {1, 3, {"a:a"}},
                   {1, 2, {"b:b"}},
                   {1, 1, {"c:c"}},
                   {1, 0, {"d:d"}},
                   {0, 0, {"e:e"}}}},
        BoundCase{"two_at_a_time",
                  2,
                  {{2, 3, {}}, {2, 1, {"b:b", "a:a"}}, {1, 0, {"d:d", "c:c"}}, {0, 0, {"e:e"}}}},
        BoundCase{"eight_at_a_time", 8, {{5, 0, {}}, {0, 0, {"e:e", "d:d", "c:c", "b:b", "a:a"}}}}),
    [](const auto& test) { return std::string(test.param.what); });

// --- joining requests -------------------------------------------------------

TEST_F(ResMgrTest, RequestsForOneNameShareOneLoadAndAreToldInCallOrder) {
    ResMgr& loader = StartLoader(2);
    Frame();
    std::vector<std::shared_ptr<TextAsset>> got;
    const auto keep = [&](const ResMgr::Asset& asset) { got.push_back(asset.As<TextAsset>()); };
    loader.LoadAsset<TextAsset>("Text/a", std::make_shared<LoadListener>(keep));
    Frame();  // started
    loader.LoadAsset<TextAsset>("Text/a",
                                std::make_shared<LoadListener>(keep));  // joins the load in flight
    loader.LoadAsset<TextAsset>("Text/b", Note("b"));
    loader.LoadAsset<TextAsset>("Text/b", Note("b again"));  // joins the waiting one
    // Four requests but two names: one load in flight and one waiting. Joining adds a listener,
    // not a load, even though the bound of 2 has room.
    EXPECT_EQ(loader.loadingCount(), 1u);
    EXPECT_EQ(loader.waitingCount(), 1u);
    Frame();
    Frame();
    ASSERT_EQ(got.size(), 2u);
    // Both listeners receive the very same object, not two copies read from one file.
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:b", "b again:b"}));
}

TEST_F(ResMgrTest, TheSameListenerTwiceIsToldOnce) {
    ResMgr& loader = StartLoader();
    const auto listener = Note("x");
    loader.LoadAsset<TextAsset>("Text/a", listener);
    loader.LoadAsset<TextAsset>("Text/a", listener);
    loader.LoadAsset<TextAsset>("Text/a", nullptr);  // no listener: nothing to add
    // One frame starts the load and the next delivers it; the third would bring out a second
    // telling.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"x:a"}));
}

// --- told at once ---------------------------------------------------------

TEST_F(ResMgrTest, ACachedNameIsToldInsideTheCallAndAnEmptyNameFailsThere) {
    ResMgr& loader = StartLoader();
    ASSERT_TRUE(loader.LoadAssetSync<TextAsset>("Text/c"));
    loader.LoadAsset<TextAsset>("Text/c", Note("cached"));
    loader.LoadAsset<TextAsset>("", Note("empty"));
    // No frame has run, so both answers came from inside the calls, and neither request was left
    // in the queue.
    EXPECT_EQ(heard, (std::vector<std::string>{"cached:c", "empty:failed"}));
    EXPECT_EQ(loader.waitingCount(), 0u);
}

// --- the cache ------------------------------------------------------------

TEST_F(ResMgrTest, AFailedBackgroundLoadIsToldToEveryListenerAndTriedAgainLater) {
    LogLines log;
    ResMgr& loader = StartLoader();
    loader.LoadAsset<TextAsset>("Text/later", Note("first"));
    loader.LoadAsset<TextAsset>("Text/later", Note("second"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"first:failed", "second:failed"}));
    EXPECT_TRUE(log.Has(Log::Level::Error, "Text/later"));
    EXPECT_FALSE(loader.IsCached<TextAsset>("Text/later"));

    // The file appears only now. The retry can succeed only because the failure was not remembered
    // under this name.
    folder().Write("Text/later.txt", "here now");
    heard.clear();
    loader.LoadAsset<TextAsset>("Text/later", Note("retry"));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"retry:here now"}));
    EXPECT_TRUE(loader.IsCached<TextAsset>("Text/later"));
}

TEST_F(ResMgrTest, AFailedLoadAtOnceIsNotCached) {
    ResMgr& loader = StartLoader();
    EXPECT_EQ(loader.LoadAssetSync<TextAsset>("Text/later"), nullptr);
    EXPECT_EQ(loader.cachedCount(), 0u);
    folder().Write("Text/later.txt", "here now");
    const auto text = loader.LoadAssetSync<TextAsset>("Text/later");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "here now");
    // Compares pointers: a second read of the file would give a different object with equal text.
    EXPECT_EQ(loader.LoadAssetSync<TextAsset>("Text/later"), text);  // now from the cache
}

TEST_F(ResMgrTest, TheCacheTellsKindsApart) {
    ResMgr& loader = StartLoader();
    const auto text = loader.LoadAssetSync<TextAsset>("Prefabs/both");
    ASSERT_NE(text, nullptr);

    // The template of the same name is a load of its own, not the cached text.
    std::vector<std::shared_ptr<ObjectTemplate>> told;
    loader.LoadAsset<ObjectTemplate>(
        "Prefabs/both", std::make_shared<LoadListener>([&](const ResMgr::Asset& asset) {
            told.push_back(asset.As<ObjectTemplate>());
        }));
    // Had the cache gone by name alone, the cached text would have answered this request inside
    // the call.
    EXPECT_TRUE(told.empty());
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(told.size(), 1u);
    ASSERT_NE(told[0], nullptr);

    const ResMgr::Asset prefab =
        loader.LoadAssetSync("Prefabs/both", ResMgr::AssetType::Of<ObjectTemplate>());
    EXPECT_EQ(prefab.As<ObjectTemplate>(), told[0]);
    // Asking an asset for the wrong kind gives null rather than a cast to it.
    EXPECT_EQ(prefab.As<TextAsset>(), nullptr);
    EXPECT_EQ(loader.LoadAssetSync<TextAsset>("Prefabs/both"), text);
    EXPECT_EQ(loader.cachedCount(), 2u);
}

TEST_F(ResMgrTest, ListenersAreToldAfterTheAssetIsCached) {
    ResMgr& loader = StartLoader();
    std::vector<std::string> order;
    loader.LoadAsset<TextAsset>(
        "Text/d", std::make_shared<LoadListener>([&](const ResMgr::Asset&) {
            // Order matters here: if listeners were told before the asset was cached, the request
            // below would be queued again instead of being answered on the spot. The listener also
            // calls back into the loader while it is still telling, which must not upset its
            // lists.
            order.push_back(loader.IsCached<TextAsset>("Text/d") ? "cached" : "not cached");
            // Asking again from inside the call is answered at once, from the cache.
            loader.LoadAsset<TextAsset>(
                "Text/d", std::make_shared<LoadListener>(
                              [&](const ResMgr::Asset&) { order.push_back("again"); }));
        }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"cached", "again"}));
    EXPECT_EQ(loader.waitingCount() + loader.loadingCount(), 0u);
}

TEST_F(ResMgrTest, AListenerThatFailsDoesNotStopTheOthers) {
    LogLines log;
    ResMgr& loader = StartLoader();
    // This listener comes first on purpose, since its exception must be caught and logged before
    // the next one can be told.
    loader.LoadAsset<TextAsset>("Text/e", std::make_shared<LoadListener>([](const ResMgr::Asset&) {
                                    throw std::runtime_error("broken listener");
                                }));
    loader.LoadAsset<TextAsset>("Text/e", Note("after"));
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"after:e"}));  // once: the request is done
    EXPECT_TRUE(log.Has(Log::Level::Error, "broken listener"));
}

TEST_F(ResMgrTest, ReleasingKeepsWhatIsKeptInMemoryUnlessAllowed) {
    ResMgr& loader = StartLoader();
    loader.LoadAssetSync<TextAsset>("Text/a");  // loads at once are kept in memory
    // The third argument, false, asks for the asset not to be kept in memory; that is what lets
    // the plain release below remove it while "Text/a" stays.
    loader.LoadAsset<TextAsset>("Text/b", nullptr, false);
    loader.LoadAsset<TextAsset>("Text/b", Note("b"));
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_TRUE(loader.IsCached<TextAsset>("Text/b"));
    loader.ReleaseAsset("Text/a", false);
    loader.ReleaseAsset("Text/b", false);
    EXPECT_TRUE(loader.IsCached<TextAsset>("Text/a"));
    EXPECT_FALSE(loader.IsCached<TextAsset>("Text/b"));
    loader.ReleaseAsset("Text/a", true);
    EXPECT_FALSE(loader.IsCached<TextAsset>("Text/a"));
    // Loaded at once and therefore kept, yet releasing everything drops it too.
    loader.LoadAssetSync<TextAsset>("Text/c");
    loader.ReleaseAllAsset();
    EXPECT_EQ(loader.cachedCount(), 0u);
}

TEST_F(ResMgrTest, AKindWithoutALoaderIsAnErrorNotACrash) {
    LogLines log;
    ResMgr& loader = StartLoader();
    EXPECT_FALSE(loader.LoadAssetSync("Text/a", ResMgr::AssetType{}));
    // The background path reports the missing loader through the listener's failure call, where
    // the call at once returns an empty asset.
    loader.LoadAsset("Text/a", Note("a"), ResMgr::AssetType{}, false);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a:failed"}));
    EXPECT_TRUE(log.Has(Log::Level::Error, "no loader"));
    EXPECT_EQ(loader.cachedCount(), 0u);
}

// --- one loader -----------------------------------------------------------

TEST_F(ResMgrTest, ASecondLoaderLeavesTheFirstInPlace) {
    ResMgr& first = StartLoader(2);
    first.LoadAssetSync<TextAsset>("Text/a");
    first.LoadAsset<TextAsset>("Text/b", Note("b"));
    GameObject* again = GameObject::Create("ResMgr");
    again->AddComponent<ResMgr>(5);
    // A checked reference that turns false once the object is destroyed; the raw pointer `again`
    // must not be used after the frames.
    const Ref<GameObject> againRef(again);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(againRef);
    EXPECT_EQ(ResMgr::Instance(), &first);
    // Still 2, the first loader's bound: the 5 asked for by the second one never takes effect.
    EXPECT_EQ(ResMgr::ProcessorCount(), 2);
    EXPECT_TRUE(first.IsCached<TextAsset>("Text/a"));
    EXPECT_EQ(heard, (std::vector<std::string>{"b:b"}));
}

TEST_F(ResMgrTest, ALoaderGoneBeforeItsLoadsArriveTellsNobody) {
    ResMgr& loader = StartLoader();
    loader.LoadAsset<TextAsset>("Text/a", Note("a"));
    Frame();  // started
    // The load is in flight when its loader goes, so its result arrives with no one to take it.
    // `loader` dangles from here on.
    GameObject::DestroyImmediate(&loader.gameObject());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ResMgr::Instance(), nullptr);
}

}  // namespace
}  // namespace crumble
