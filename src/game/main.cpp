/*
 * Takes the program from its command line to an exit code: it settles the options, builds the app
 * and its services, asks for the first scene and runs one of three loops. What can be refused from
 * the options and the replay file alone is refused before the App exists. Checks that need the
 * board's size wait until PlayScene::Prepare has loaded the level.
 */
#include <cstdio>
#include <string>

#include "game/CoreServices.h"
#include "game/PlayScene.h"
#include "game/ReplayRecorder.h"
#include "game/ReplayRunner.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "ui/menus/LevelSelectSceneController.h"
#include "ui/menus/MenuScenes.h"

using namespace crumble;

int main(int argc, char** argv) {
    const auto parsed = Settings::Load(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "crumble: %s\n\n%s", parsed.error.c_str(), Settings::Usage().c_str());
        return 2;
    }
    Settings settings = parsed.settings;
    // Help and version are answered before the checks below, so they work even beside options that
    // do not fit together.
    if (settings.help) {
        std::printf("%s", Settings::Usage().c_str());
        return 0;
    }
    if (settings.version) {
        std::printf("crumble %s\n", CRUMBLE_VERSION);
        return 0;
    }
    if (const Status ready = CoreServices::Check(settings); !ready) {
        std::fprintf(stderr, "crumble: %s\n", ready.error().c_str());
        return 2;
    }
    if (const Status fits = ReplayRunner::CheckOptions(settings); !fits) {
        std::fprintf(stderr, "crumble: %s\n", fits.error().c_str());
        return 2;
    }
    // A replay is read and checked whole before anything runs.
    Result<Replay> replay = ReplayRunner::Load(settings);
    if (!replay) {
        std::fprintf(stderr, "crumble: %s\n", replay.error().c_str());
        return ReplayRunner::kBadReplay;
    }
    App app(settings);
    // A windowed start without a window ends here, having said why, before the
    // services touch the player's data.
    if (!settings.headless && !app.hasWindow()) return app.Run();
    // The services the start screen's scene would hold, for the whole run.
    const CoreServices coreServices(settings);
    app.SetWaitForLoadsEachFrame(settings.headless);
    MenuScenes::Register();
    const bool levelAsked = settings.level > 0 || !settings.levelFile.empty();
    // Only a warning: the level is then ignored and the run goes on to the splash scene.
    if (levelAsked && !settings.dev) Log::Warning("--level opens a level only with --dev");
    if (levelAsked && settings.dev) {
        if (const Status prepared = PlayScene::Prepare(settings); !prepared) {
            std::fprintf(stderr, "crumble: %s\n", prepared.error().c_str());
            return 2;
        }
        if (ReplayRunner::Wanted(settings)) {
            // The board's size is known only after Prepare, so Load could not make this test. For
            // a dump without a replay there are no events to test.
            if (const Status on = ReplayRunner::CheckOnBoard(*replay, settings); !on) {
                std::fprintf(stderr, "crumble: %s\n", on.error().c_str());
                return ReplayRunner::kBadReplay;
            }
        }
        if (!settings.record.empty()) {
            // Begin empties an existing file, so it comes after Prepare: a level that cannot be
            // prepared leaves an earlier recording as it was.
            if (const Status recording =
                    ReplayRecorder::Begin(settings, ReplayRunner::LevelBoard());
                !recording) {
                std::fprintf(stderr, "crumble: %s\n", recording.error().c_str());
                return 2;
            }
        }
        app.scenes().RequestLoad(PlayScene::kName);
    } else {
        PlayScene::Register();
        if (!settings.showPanel.empty())
            LevelSelectSceneController::ShowOnArrival(settings.showPanel);
        app.scenes().RequestLoad(std::string(MenuScenes::kSplash));
    }
    int code = 0;
    // Recordings and normal play use the app's own loop. Run steps the frames itself, while Watch
    // stays in the app's loop; CheckOptions has already ruled out a dump in the window.
    if (!ReplayRunner::Wanted(settings)) {
        code = app.Run();
    } else if (settings.headless) {
        code = ReplayRunner(app, std::move(replay).value()).Run();
    } else {
        code = ReplayRunner(app, std::move(replay).value()).Watch();
    }
    std::printf("crumble: ran %lld frames (seed %llu), scene '%s'\n",
                static_cast<long long>(app.clock().frameCount()),
                static_cast<unsigned long long>(settings.seed),
                app.scenes().activeSceneName().c_str());
    return code;
}
