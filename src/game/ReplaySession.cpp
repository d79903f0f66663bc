/*
 * Runs a replay inside the calling process. Open must come before Play, as it prepares the level
 * whose board the events are checked against; an event off that board makes Play return kBadReplay
 * before any frame runs.
 */
#include "game/ReplaySession.h"

#include <cstdio>

#include "game/PlayScene.h"
#include "game/ReplayRunner.h"

namespace crumble {

ReplaySession::ReplaySession(const Settings& settings) : app_(settings), services_(settings) {}

Status ReplaySession::Open() {
    if (const Status prepared = PlayScene::Prepare(app_.settings()); !prepared) return prepared;
    app_.scenes().RequestLoad(PlayScene::kName);
    return {};
}

int ReplaySession::Play(Replay replay) {
    if (const Status on = ReplayRunner::CheckOnBoard(replay, app_.settings()); !on) {
        std::fprintf(stderr, "crumble: %s\n", on.error().c_str());
        return ReplayRunner::kBadReplay;
    }
    return ReplayRunner(app_, std::move(replay)).Run();
}

}  // namespace crumble
