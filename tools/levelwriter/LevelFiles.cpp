/*
 * Turns a level into texts first, so one that cannot be written as text leaves the folder
 * untouched, then writes the screen file and brings its hidden companion in line.
 */
#include "tools/levelwriter/LevelFiles.h"

#include <fstream>
#include <string>

#include "level/LevelWriter.h"
#include "platform/core/Log.h"

namespace crumble {
namespace {

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state tested next.
    out.close();
    if (out) return true;
    Log::Error("levelwriter: cannot write ", file.string());
    return false;
}

}  // namespace

bool LevelFiles::Write(const std::filesystem::path& folder, const OpeningLevel& opening) {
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
    // A companion that was not there sets no error, so a level that never hid anything succeeds
    // too.
    std::filesystem::remove(hide, error);
    if (!error) return true;
    Log::Error("levelwriter: cannot remove ", hide.string(), ": ", error.message());
    return false;
}

}  // namespace crumble
