/*
 * Follows one component through each way it can be destroyed and checks that OnDestroy,
 * ReleaseOwned and the destructor run once each, in that order. The component writes a line from
 * each of the three into a log that outlives the app, and the test compares the whole log after
 * the app has gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

// ---------------------------------------------------------------------------
// ReleaseOwned: once per component, after OnDestroy, before the memory goes.

struct ReleaseLog {
    std::vector<std::string> lines;
};

class Releasing : public Component {
public:
    Releasing(ReleaseLog& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
    // The destructor's line marks the moment the component is freed. The log is reached through a
    // pointer and must therefore outlive it.
    ~Releasing() override { log_->lines.push_back(tag_ + ".freed"); }

protected:
    void OnDestroy() override { log_->lines.push_back(tag_ + ".OnDestroy"); }

private:
    void ReleaseOwned() override {
        // The object is still whole here.
        log_->lines.push_back(tag_ + ".ReleaseOwned on " + gameObject().name());
    }
    ReleaseLog* log_;
    std::string tag_;
};

enum class ReleaseKind { Destroy, DestroyImmediate, DestroyComponent, SceneLoad, Shutdown };

class ReleaseOwnedOnEveryPath : public ::testing::TestWithParam<ReleaseKind> {};

TEST_P(ReleaseOwnedOnEveryPath, RunsOnceBetweenOnDestroyAndTheFree) {
    // Declared outside the block that holds the app, because the component may still write to it
    // while the app shuts down.
    ReleaseLog log;
    {
        App app;
        app.scenes().RegisterScene("Next", [] {});
        GameObject* object = GameObject::Create("Owner");
        auto* releasing = object->AddComponent<Releasing>(log, "r");
        // The component lives through one frame, so it is destroyed as a running component.
        app.Frame();
        switch (GetParam()) {
            case ReleaseKind::Destroy:
                GameObject::Destroy(object);
                app.Frame();
                break;
            case ReleaseKind::DestroyImmediate:
                GameObject::DestroyImmediate(object);
                break;
            case ReleaseKind::DestroyComponent:
                // Destroys the component alone. Its object stays, and the same three lines are
                // expected.
                GameObject::Destroy(releasing);
                app.Frame();
                break;
            case ReleaseKind::SceneLoad:
                SceneManager::LoadScene("Next");
                app.Frame();
                break;
            case ReleaseKind::Shutdown:
                // Nothing to do here: the app is destroyed at the end of the enclosing block, and
                // the component goes with it.
                break;
        }
    }
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"r.OnDestroy", "r.ReleaseOwned on Owner", "r.freed"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, ReleaseOwnedOnEveryPath,
                         ::testing::Values(ReleaseKind::Destroy, ReleaseKind::DestroyImmediate,
                                           ReleaseKind::DestroyComponent, ReleaseKind::SceneLoad,
                                           ReleaseKind::Shutdown));

}  // namespace
}  // namespace crumble
