#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "services/GameDataManager.h"

using namespace crumble;

namespace {

constexpr std::string_view kKey = "benchbenchbenchbenchbenchbenchbe";

// A data folder of its own, gone afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "crumble-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A record at its largest ordinary size: every level starred, a leaderboard of avatars.
GameDataManager& FullService(const std::filesystem::path& folder) {
    auto* service =
        GameObject::Create("GameDataManager")
            ->AddComponent<GameDataManager>(GameDataManager::Setup{folder, std::string(kKey), {}});
    service->gameData.levelStarList = std::vector<int>(300, 3);
    service->gameData.dictPlayerIdAndImage = std::map<std::string, int>();
    for (int i = 0; i < 50; ++i)
        (*service->gameData.dictPlayerIdAndImage)["player" + std::to_string(i)] = i % 8;
    return *service;
}

// One property write: serialise, encrypt, Base64, write a temporary file, flush it to the
// disk, rename it over the save, flush the folder.
void PropertyWrite(benchmark::State& state) {
    const ScratchFolder folder;
    App app;
    Prefs prefs{Files(folder.path())};
    GameDataManager& service = FullService(folder.path());
    int coins = 0;
    for (auto _ : state) service.SetCoinCount(++coins);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(service.SaveFile()));
}
BENCHMARK(PropertyWrite)->Unit(benchmark::kMicrosecond);

// The same record made into the save file's text, without touching the disk.
void SaveTextOnly(benchmark::State& state) {
    const ScratchFolder folder;
    App app;
    Prefs prefs{Files(folder.path())};
    const GameDataManager& service = FullService(folder.path());
    for (auto _ : state) benchmark::DoNotOptimize(service.gameData.ToSaveText(kKey));
}
BENCHMARK(SaveTextOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
