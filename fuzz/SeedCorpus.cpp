// Writes the fuzz targets' seed corpora from the shipped resources, at build
// time, so no copy of a shipped file is kept in the source tree:
//
//   crumble_fuzz_seeds RESOURCES_DIR OUT_DIR
//
// OUT_DIR/<target>/ gets one file per seed. Formats with no shipped file (the
// save, the native inbox) get seeds made here by the game's own writers.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "SaveDecoding.h"
#include "game/Replay.h"
#include "platform/sys/DateTime.h"
#include "services/GameData.h"
#include "services/GameDataManager.h"

using namespace crumble;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool EndsWith(const fs::path& file, std::string_view ending) {
    return file.filename().string().ends_with(ending);
}

// Every shipped file with that ending, copied under its own name.
void CopyShipped(const fs::path& resources, std::string_view ending, const fs::path& into) {
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.is_regular_file() && EndsWith(entry.path(), ending)) {
            WriteFile(into / entry.path().filename(), ReadFile(entry.path()));
        }
    }
}

// A level screen file, with its hidden companion after a NUL byte when it has one.
void LevelSeeds(const fs::path& resources, const fs::path& into) {
    for (const auto& entry : fs::directory_iterator(resources / "Levels" / "Screens")) {
        const fs::path& file = entry.path();
        if (!EndsWith(file, ".txt") || EndsWith(file, ".hide.txt")) continue;
        std::string seed = ReadFile(file);
        const fs::path hide = fs::path(file).replace_extension(".hide.txt");
        if (fs::exists(hide)) seed += '\0' + ReadFile(hide);
        WriteFile(into / file.filename(), seed);
    }
}

// A new player's record and one well into the game, every field set.
std::vector<GameData> Records() {
    const DateTime now = DateTime::FromParts(2026, 3, 1, 10).value();
    GameData fresh;
    fresh.coinCount = 1000;
    fresh.levelProgress = 1;
    fresh.singleBoosterCount = fresh.bombBoosterCount = fresh.sameBoosterCount = 5;
    fresh.playerLevelTaskDatas = GameData::NewLevelTasks();
    fresh.dictVideoDatas = GameData::NewVideoDatas(now);

    GameData played = fresh;
    played.levelProgress = 42;
    played.gameBeforeItemColRowBreaker = 2;
    played.removeAds = true;
    played.totalPayMoney = 4.99f;
    played.lifeAmount = 3;
    played.lastLifeDownTime = now.AddSeconds(-600).ToString();
    played.lastRunGameDate = now.ToShortDateString();
    played.lastDailyRewardDate = now.AddDays(-1).ToShortDateString();
    played.dailyRewardDays = 4;
    played.levelStarList = std::vector<int>(GameDataManager::kLevelCount, 0);
    for (int i = 0; i < 41; ++i) (*played.levelStarList)[static_cast<std::size_t>(i)] = 1 + i % 3;
    played.dictPlayerIdAndImage = std::map<std::string, int>{{"p1", 4}, {"p2", 1}};
    played.playerLevelTaskDatas[0].claimed = true;
    played.playerStarTaskData = {17, false};
    return {fresh, played};
}

void SaveSeeds(const fs::path& records, const fs::path& files) {
    int n = 0;
    for (const GameData& record : Records()) {
        ++n;
        WriteFile(records / ("record" + std::to_string(n) + ".json"), record.ToJson());
        WriteFile(files / ("GameData" + std::to_string(n) + ".sav"),
                  record.ToSaveText(kFuzzSaveKey).value());
    }
}

// Leaderboard messages of both kinds, another message and dialog answers.
void NativeSeeds(const fs::path& into) {
    const std::string rows =
        R"([{\"userName\":\"ann\",\"rank\":\"1\",\"score\":\"900\",\"imageUrl\":\"http://a\",)"
        R"(\"playerId\":\"p1\"},{\"userName\":\"bob\",\"rank\":\"2\",\"playerId\":\"p2\"}])";
    const std::string row =
        R"({\"userName\":\"ann\",\"rank\":\"1\",\"score\":\"900\",\"playerId\":\"p1\"})";
    WriteFile(into / "leaderboard.jsonl",
              R"({"ID":401,"stringValue":"high_level","stringValue2":")" + rows + "\"}\n" +
                  R"({"ID":402,"stringValue":"high_level","stringValue2":")" + row + "\"}\n");
    WriteFile(into / "other.jsonl",
              "{\"ID\":23,\"intValue\":7,\"stringValue\":null}\n{\"dialogAnswer\": \"1\"}\n"
              "{\"dialogAnswer\": 2}\n");
}

// Recordings as the recorder writes them: a header alone, a swap, a tap on a
// level file, and a drag over many frames.
void ReplaySeeds(const fs::path& into) {
    using Type = ReplayEvent::Type;
    WriteFile(into / "header.jsonl", ReplayText::Header(1, 1, ""));
    WriteFile(into / "swap.jsonl", ReplayText::Header(7, 3, "") +
                                       ReplayText::Event({30, Type::Down, {-1, 1}, 0}) +
                                       ReplayText::Event({32, Type::Move, {0.5f, 1}, 0}) +
                                       ReplayText::Event({33, Type::Up, {1.25f, 1.1f}, 0}));
    WriteFile(into / "tap.jsonl", ReplayText::Header(99, 0, "levels/mine.txt") +
                                      ReplayText::Event({5, Type::Down, {3, -3}, 0}) +
                                      ReplayText::Event({5, Type::Up, {3, -3}, 0}));
    std::string drag = ReplayText::Header(12345678901234ULL, 12, "");
    drag += ReplayText::Event({100, Type::Down, {-8, -8}, 0});
    for (int step = 1; step <= 16; ++step) {
        drag += ReplayText::Event({100 + step, Type::Move, {-8 + static_cast<float>(step), -8}, 0});
    }
    drag += ReplayText::Event({120, Type::Up, {8, -8}, 0});
    WriteFile(into / "drag.jsonl", drag);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crumble_fuzz_seeds RESOURCES_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path resources = argv[1];
    const fs::path out = argv[2];
    const auto folder = [&](const char* target) {
        const fs::path dir = out / target;
        fs::create_directories(dir);
        return dir;
    };
    LevelSeeds(resources, folder("level_screen"));
    SaveSeeds(folder("save_record"), folder("save_file"));
    CopyShipped(resources, "SKUTable.txt", folder("product_table"));
    NativeSeeds(folder("native_message"));
    CopyShipped(resources / "Prefabs", ".json", folder("object_template"));
    CopyShipped(resources, ".anim", folder("animator_controller"));
    CopyShipped(resources, ".clip.json", folder("animation_clip"));
    CopyShipped(resources, ".skel.json", folder("skeleton"));
    CopyShipped(resources, ".fx.json", folder("particle_effect"));
    CopyShipped(resources, "ResFileList.txt", folder("res_file_list"));
    ReplaySeeds(folder("replay_reader"));
    return 0;
}
