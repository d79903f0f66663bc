#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "level/LevelWriter.h"
#include "platform/assets/FileBytes.h"
#include "tools/levelwriter/LevelGenerator.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = CRUMBLE_SHIPPED_LEVELS;

// The committed files, the opening levels and the generated ones, are exactly
// what the writer and the generator make, so an edit by hand or a stale file
// shows here.
TEST(OpeningLevelsTest, CommittedFilesAreWhatTheGeneratorWrites) {
    std::set<std::string> expected;
    for (const OpeningLevel& opening : LevelGenerator::AllLevels()) {
        SCOPED_TRACE("level " + std::to_string(opening.number));
        const Result<LevelTexts> texts = LevelWriter::Write(opening.level);
        ASSERT_TRUE(texts.ok()) << texts.error();
        const std::string screen = OpeningLevels::FileName(opening.number, false);
        expected.insert(screen);
        const Result<std::string> written = ReadFileBytes(kShipped / screen);
        ASSERT_TRUE(written.ok()) << written.error();
        EXPECT_EQ(written.value(), texts->screen);
        const std::string hide = OpeningLevels::FileName(opening.number, true);
        EXPECT_EQ(fs::exists(kShipped / hide), texts->hide.has_value());
        if (!texts->hide) continue;
        expected.insert(hide);
        const Result<std::string> hidden = ReadFileBytes(kShipped / hide);
        ASSERT_TRUE(hidden.ok()) << hidden.error();
        EXPECT_EQ(hidden.value(), *texts->hide);
    }
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(kShipped)) {
        if (entry.path().extension() == ".txt") found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace crumble
