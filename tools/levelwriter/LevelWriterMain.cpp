// Writes every level of the game (the opening ones and the generated ones)
// into a level folder, normally the source tree's
// resources/Levels/Screens:
//
//   levelwriter DIR
//
// The written files are committed; run this after changing a level here.
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "platform/core/Log.h"
#include "tools/levelwriter/LevelFiles.h"
#include "tools/levelwriter/LevelGenerator.h"

using namespace crumble;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: levelwriter DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::is_directory(folder)) {
        Log::Error("levelwriter: ", folder.string(), " is not a folder");
        return 2;
    }
    std::size_t written = 0;
    try {
        for (const OpeningLevel& opening : LevelGenerator::AllLevels()) {
            if (!LevelFiles::Write(folder, opening)) return 1;
            ++written;
        }
    } catch (const std::invalid_argument& error) {
        Log::Error("levelwriter: ", error.what());
        return 1;
    }
    std::cout << "levelwriter: wrote " << written << " levels into " << folder.string() << "\n";
    return 0;
}
