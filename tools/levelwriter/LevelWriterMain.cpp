// Writes every level of the game (the opening ones and the generated ones)
// into a level folder, normally the source tree's
// resources/Levels/Screens:
//
//   levelwriter DIR
//
// The written files are committed; run this after changing a level here.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "level/LevelWriter.h"
#include "platform/core/Log.h"
#include "tools/levelwriter/LevelGenerator.h"

using namespace crumble;

namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    Log::Error("levelwriter: cannot write ", file.string());
    return false;
}

// The level's file, and its hidden layer when it has one; a level that no
// longer hides anything loses its old companion.
bool WriteLevel(const std::filesystem::path& folder, const OpeningLevel& opening) {
    const Result<LevelTexts> texts = LevelWriter::Write(opening.level);
    if (!texts) {
        Log::Error("levelwriter: level ", opening.number, ": ", texts.error());
        return false;
    }
    if (!WriteFile(folder / OpeningLevels::FileName(opening.number, false), texts->screen)) {
        return false;
    }
    const std::filesystem::path hide = folder / OpeningLevels::FileName(opening.number, true);
    if (texts->hide) return WriteFile(hide, *texts->hide);
    std::error_code error;
    std::filesystem::remove(hide, error);
    if (!error) return true;
    Log::Error("levelwriter: cannot remove ", hide.string(), ": ", error.message());
    return false;
}

}  // namespace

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
            if (!WriteLevel(folder, opening)) return 1;
            ++written;
        }
    } catch (const std::invalid_argument& error) {
        Log::Error("levelwriter: ", error.what());
        return 1;
    }
    std::cout << "levelwriter: wrote " << written << " levels into " << folder.string() << "\n";
    return 0;
}
