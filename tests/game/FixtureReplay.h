#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "game/Replay.h"
#include "game/ReplayReader.h"
#include "platform/app/App.h"
#include "platform/core/Result.h"
#include "platform/sys/Settings.h"

namespace crumble::test {

// A recorded game among the test fixtures, on a level file beside it: the
// settings a headless --dev run of it takes, with its save in `dataDir`.
inline Settings FixtureSettings(const std::string& level, const std::string& replay,
                                std::uint64_t seed, const std::string& dataDir) {
    const std::string replays = CRUMBLE_REPLAYS;
    Settings settings = App::HeadlessSettings();
    settings.dev = true;
    settings.seed = seed;
    settings.levelFile = replays + "/" + level;
    settings.replay = replays + "/" + replay;
    settings.dataDir = dataDir;
    return settings;
}

// The fixture's replay, read and checked. It was recorded from the
// repository's root; here its level file is named from anywhere.
inline Result<Replay> ReadFixture(const Settings& settings) {
    std::ifstream in(settings.replay, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Result<Replay> replay = ReplayReader::Read(text, settings.replay);
    if (replay.ok()) replay.value().levelFile = settings.levelFile;
    return replay;
}

}  // namespace crumble::test
