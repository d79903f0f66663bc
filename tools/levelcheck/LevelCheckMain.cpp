// Checks the shipped levels for what the loader lets through but play trips
// over, or shows what the loader made of one level file:
//
//   levelcheck [RESOURCES_DIR]      every level of RESOURCES_DIR/Levels/Screens
//                                   (default: the resource folder beside the
//                                   program, or $CRUMBLE_RESOURCES)
//   levelcheck --dump LEVEL_FILE    the level model as JSON
//
// One line per problem; the exit status is 1 when any is an error.
#include <filesystem>
#include <iostream>

#include "level/ConfigReader.h"
#include "platform/app/App.h"
#include "platform/assets/FileBytes.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tools/levelcheck/LevelChecker.h"
#include "tools/levelcheck/LevelDump.h"

using namespace crumble;

namespace {

constexpr int kBadUse = 2;

// The companion of "level_001_007.txt" is "level_001_007.hide.txt".
std::filesystem::path HideFileOf(const std::filesystem::path& file) {
    std::filesystem::path hide = file;
    if (file.extension() == ".txt") {
        hide.replace_extension();
        hide += std::string(ConfigReader::hideSuffix) + ".txt";
    } else {
        hide += std::string(ConfigReader::hideSuffix);
    }
    return hide;
}

int Dump(const std::filesystem::path& file) {
    Result<std::string> screen = ReadFileBytes(file);
    if (!screen) {
        Log::Error("levelcheck: cannot read ", file.string(), ": ", screen.error());
        return kBadUse;
    }
    std::optional<std::string> hide;
    if (std::filesystem::exists(HideFileOf(file))) {
        Result<std::string> text = ReadFileBytes(HideFileOf(file));
        if (!text) {
            Log::Error("levelcheck: cannot read ", HideFileOf(file).string(), ": ", text.error());
            return kBadUse;
        }
        hide = std::move(text).value();
    }
    const int number = LevelChecker::LevelNumber(file.filename().string()).value_or(1);
    LevelLoader* model = GameObject::Create("LevelDump")->AddComponent<LevelLoader>();
    const Status loaded = model->LoadLevel(number, std::move(screen).value(), std::move(hide));
    if (!loaded) {
        std::cout << file.string() << ": error [load]: " << loaded.error() << "\n";
        return 1;
    }
    std::cout << LevelDump::ToJson(*model).dump(2) << "\n";
    return 0;
}

int Check(const std::filesystem::path& resources) {
    const Result<std::vector<LevelProblem>> problems = LevelChecker::CheckFolder(resources);
    if (!problems) {
        Log::Error("levelcheck: ", problems.error());
        return kBadUse;
    }
    int errors = 0;
    int warnings = 0;
    for (const LevelProblem& problem : *problems) {
        std::cout << problem.Line() << "\n";
        (problem.error() ? errors : warnings) += 1;
    }
    std::cout << "levelcheck: " << errors << " errors, " << warnings << " warnings in "
              << (resources / ConfigReader::configPath).string() << "\n";
    return errors > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    App app;
    if (args.size() == 2 && args[0] == "--dump") return Dump(args[1]);
    if (args.size() > 1 || (args.size() == 1 && args[0].starts_with("-"))) {
        std::cerr << "usage: levelcheck [RESOURCES_DIR]\n"
                     "       levelcheck --dump LEVEL_FILE\n";
        return kBadUse;
    }
    return Check(args.empty() ? Resources::DefaultFolder() : std::filesystem::path(args[0]));
}
