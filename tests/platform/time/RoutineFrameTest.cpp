/*
 * Builds a small app, parks a routine at a long wait, takes its owner away in one of several ways
 * and reads from a journal in which order frame and owner were freed. Keeper and its Guard write
 * that journal from their destructors, so the order of the lines is the order of destruction. The
 * later tests look at the same lifetime question from inside a routine: parameters, wait
 * conditions and lambda captures have to survive each suspension and be released when the routine
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/app/App.h"
#include "support/Recorder.h"

namespace crumble {
namespace {

using test::Journal;

// A routine's locals are destroyed while the component that owns it still
// exists, however it goes. The guard below touches its owner when it goes;
// the owner notes when it is freed.
class Keeper : public Behaviour {
public:
    explicit Keeper(Journal& journal) : journal_(&journal) {}
    ~Keeper() override { journal_->Add("owner freed"); }

    struct Guard {
        Keeper* owner;
        // Reads label_ and journal_ through owner, so the Keeper has to be alive when the frame is
        // destroyed. A frame freed after its owner would read a dead string here.
        ~Guard() { owner->journal_->Add("frame of '" + owner->label_ + "' freed"); }
    };

    Routine Waiting() {
        Guard guard{this};
        // Ten seconds is 600 frames at 60 Hz while a case runs four at most, so the frame is freed
        // by the teardown and never by the routine reaching its end.
        co_await Wait(10);
    }
    Routine Inner() {
        Guard guard{this};
        // This short wait comes first so that Inner has been resumed once, while Nesting awaits
        // it, before it settles into the long wait.
        co_await WaitNextFrame{};
        co_await Wait(10);
    }
    // Holds no Guard of its own, so the nested cases also write a single frame line and can share
    // one expected journal with the others.
    Routine Nesting() { co_await Inner(); }
    void StartLambda() {
        // The coroutine reaches its captured this through the closure object, so the closure must
        // live as long as the frame. That is why the lambda itself is handed to StartRoutine, and
        // not a Routine made by calling it here.
        StartRoutine([this]() -> Routine {
            Guard guard{this};
            co_await Wait(10);
        });
    }

private:
    Journal* journal_;
    std::string label_ = "keeper";
};

enum class Kind { Destroy, DestroyImmediate, DestroyComponent, SceneLoad, AppShutdown };
enum class Frame { Waiting, Nested, Lambda };

struct FrameCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    Kind kind;
    Frame frame;
};

class RoutineFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RoutineFrames, AreFreedBeforeTheirOwner) {
    const FrameCase c = GetParam();
    // Declared outside the block so that it outlives the app: both destructors write to it, at the
    // latest while the app is torn down.
    Journal journal;
    {
        // The optional lets the AppShutdown case destroy the app early with reset(); otherwise the
        // app goes at the closing brace.
        std::optional<App> app(std::in_place);
        app->scenes().RegisterScene("Next", [] {});
        Keeper* keeper = GameObject::Create("k")->AddComponent<Keeper>(journal);
        switch (c.frame) {
            case Frame::Waiting:
                keeper->StartRoutine(keeper->Waiting());
                break;
            case Frame::Nested:
                keeper->StartRoutine(keeper->Nesting());
                break;
            case Frame::Lambda:
                keeper->StartLambda();
                break;
        }
        // Two frames take the nested routine past WaitNextFrame and into its ten second wait, so
        // every case starts its teardown from a suspended frame.
        app->RunFrames(2);
        switch (c.kind) {
            case Kind::Destroy:
                GameObject::Destroy(&keeper->gameObject());
                break;
            case Kind::DestroyImmediate:
                GameObject::DestroyImmediate(&keeper->gameObject());
                break;
            case Kind::DestroyComponent:
                GameObject::Destroy(keeper);
                break;
            case Kind::SceneLoad:
                SceneManager::LoadScene("Next");
                break;
            case Kind::AppShutdown:
                app.reset();
                break;
        }
        // Gives a destroy or scene load that is carried out during a frame the time to happen.
        // After AppShutdown the optional is empty and there is nothing left to run.
        if (app) app->RunFrames(2);
    }
    // Compares the whole journal, so a frame or owner freed twice, or not at all, fails as surely
    // as the wrong order.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"frame of 'keeper' freed", "owner freed"}));
}

// DestroyComponent is paired only with the plain waiting frame; the other four ways of going are
// run with all three kinds of frame.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineFrames,
    testing::Values(FrameCase{"Destroy", Kind::Destroy, Frame::Waiting},
                    FrameCase{"DestroyImmediate", Kind::DestroyImmediate, Frame::Waiting},
                    FrameCase{"DestroyComponent", Kind::DestroyComponent, Frame::Waiting},
                    FrameCase{"SceneLoad", Kind::SceneLoad, Frame::Waiting},
                    FrameCase{"AppShutdown", Kind::AppShutdown, Frame::Waiting},
                    FrameCase{"DestroyNested", Kind::Destroy, Frame::Nested},
                    FrameCase{"DestroyImmediateNested", Kind::DestroyImmediate, Frame::Nested},
                    FrameCase{"SceneLoadNested", Kind::SceneLoad, Frame::Nested},
                    FrameCase{"AppShutdownNested", Kind::AppShutdown, Frame::Nested},
                    FrameCase{"DestroyLambda", Kind::Destroy, Frame::Lambda},
                    FrameCase{"DestroyImmediateLambda", Kind::DestroyImmediate, Frame::Lambda},
                    FrameCase{"SceneLoadLambda", Kind::SceneLoad, Frame::Lambda},
                    FrameCase{"AppShutdownLambda", Kind::AppShutdown, Frame::Lambda}),
    [](const testing::TestParamInfo<FrameCase>& tp) { return std::string(tp.param.name); });

// --- what a routine keeps across its waits ---------------------------------------

struct Piece : Component {};

// The board's way of waiting for a piece to go: what the condition needs is
// passed beside it, so nothing owning memory is built inside the co_await.
class Watcher : public Behaviour {
public:
    // Both parameters are taken by value, so the coroutine frame holds its own copies until it
    // ends. References could dangle once the caller's full expression is over.
    Routine WaitForGone(Ref<Piece> piece, std::shared_ptr<int> count) {
        co_await WaitUntil(
            [](const Ref<Piece>& p, const std::shared_ptr<int>& n) { return !p && *n > 0; }, piece,
            count);
        // Shows that the shared pointer is still usable after the wait: the count goes from 1 to
        // 2, and seen takes the 2.
        ++*count;
        seen = *count;
    }
    int seen = 0;
};

TEST(RoutineCaptures, AWaitConditionKeepsARefAndASharedPointerSafely) {
    App app;
    Piece* piece = GameObject::Create("piece")->AddComponent<Piece>();
    Watcher* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    auto count = std::make_shared<int>(1);
    watcher->StartRoutine(watcher->WaitForGone(Ref<Piece>(piece), count));
    app.RunFrames(3);
    EXPECT_EQ(watcher->seen, 0) << "the piece is still there";
    GameObject::Destroy(&piece->gameObject());
    app.RunFrames(2);
    EXPECT_EQ(watcher->seen, 2);
    EXPECT_EQ(count.use_count(), 1) << "the routine let go of its copy";
}

// Capturing conditions own what they capture; the form refuses them.
template <class Condition>
concept Awaitable = requires(Condition c) {
    // Only asks whether the call compiles; nothing is run.
    WaitUntil(c);
};
// Callable with no arguments and returning bool, just like the function pointer accepted below, so
// the owning member is what sets it apart.
struct OwningCondition {
    std::shared_ptr<int> p;
    bool operator()() const { return *p > 0; }
};
static_assert(Awaitable<bool (*)()>);
static_assert(!Awaitable<OwningCondition>);

TEST(RoutineCaptures, ALambdaRoutineKeepsItsCapturesAcrossWaits) {
    struct Case {
        const char* name;
        int waits;
    };
    const Case cases[] = {{"one wait", 1}, {"many waits", 4}};
    for (const Case& c : cases) {
        App app;
        auto* owner = GameObject::Create("owner")->AddComponent<Watcher>();
        auto label = std::make_shared<std::string>("captured");
        std::vector<std::string> seen;
        // seen is captured by reference and dies before app does, so the routine has to be over by
        // the end of the loop body. label is captured by value to make the closure's lifetime
        // countable.
        owner->StartRoutine([owner, label, n = c.waits, &seen]() -> Routine {
            for (int i = 0; i < n; ++i) {
                co_await WaitNextFrame{};
                // owner->seen stays 0 here because WaitForGone is never started, so the text is
                // the label and i: four waits end with "captured 3".
                seen.push_back(*label + " " + std::to_string(owner->seen + i));
            }
        });
        // One reference is the local and one is in the closure; a leftover copy of the closure
        // would make it three.
        EXPECT_EQ(label.use_count(), 2) << c.name << ": the lambda lives with its routine";
        app.RunFrames(c.waits + 1);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(c.waits)) << c.name;
        EXPECT_EQ(seen.back(), "captured " + std::to_string(c.waits - 1)) << c.name;
        EXPECT_EQ(label.use_count(), 1) << c.name << ": and goes when it ends";
    }
}

}  // namespace
}  // namespace crumble
