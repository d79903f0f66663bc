/*
 * Runs the folder check on real files in a temporary resource folder. The fixture creates the
 * folder, each test writes level files or art into it, and Check returns the problems found, which
 * the tests pick out by file, category and text. File names, the pairing of a level with its
 * hidden layer, and missing art are tested here, because they depend on what lies on the disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CheckFixture.h"
#include "level/ConfigReader.h"
#include "platform/assets/Resources.h"

namespace crumble {
namespace {

// Makes gtest name a parameterized test after its case and not after its index. Such names must be
// unique within one instantiation and free of spaces.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

namespace fs = std::filesystem;
using test::GoodLevel;
using test::PutPiece;

// A resource folder of its own, gone with the test.
class LevelCheckFolder : public ::testing::Test {
protected:
    // The test's name and the process id are both part of the folder name, so test processes
    // running side by side do not share files.
    LevelCheckFolder()
        : root_(fs::temp_directory_path() /
                ("levelcheck_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "_" + std::to_string(::getpid()))) {
        // Files left by an earlier run under the same name and id would be checked as levels of
        // this test, so they go first.
        fs::remove_all(root_);
        fs::create_directories(root_ / ConfigReader::configPath);
    }
    ~LevelCheckFolder() override { fs::remove_all(root_); }

    // A stream does not create directories, so the parents are made first. Binary mode keeps the
    // CR LF line ends as they are, and the temporary stream closes at the end of the statement, so
    // the file is complete before a check reads it.
    void WriteFile(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    // The level path and the name are joined without a separator, so configPath has to end with a
    // slash. The second file is written just for levels with a hidden layer.
    void WriteLevel(const std::string& name, const LevelDescription& level) {
        const LevelTexts texts = test::Written(level);
        WriteFile(std::string(ConfigReader::configPath) + name + ".txt", texts.screen);
        if (texts.hide) {
            WriteFile(std::string(ConfigReader::configPath) + name + ".hide.txt", *texts.hide);
        }
    }
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // failed check marks the test as failed and goes on with an empty list.
    std::vector<LevelProblem> Check() {
        const Result<std::vector<LevelProblem>> problems = LevelChecker::CheckFolder(root_);
        EXPECT_TRUE(problems.ok()) << problems.error();
        return problems.ok() ? problems.value() : std::vector<LevelProblem>{};
    }
    // Compares the whole path as the checker reports it, relative to the resource folder, such as
    // "Levels/Screens/level_001_001.txt".
    static std::vector<LevelProblem> Of(const std::vector<LevelProblem>& problems,
                                        const std::string& file) {
        std::vector<LevelProblem> found;
        for (const LevelProblem& p : problems) {
            if (p.file == file) found.push_back(p);
        }
        return found;
    }

    App app_;
    fs::path root_;
};

TEST_F(LevelCheckFolder, ChecksEveryLevelFileByItsNumber) {
    WriteLevel("level_001_001", GoodLevel());
    LevelDescription broken = GoodLevel();
    // Three equal fixed pieces in row 4, columns 0 to 2, form one line, so the file is expected to
    // have one error and not one for each piece.
    for (int j = 0; j < 3; ++j) PutPiece(broken, {4, j}, ItemType::Cookie3);
    WriteLevel("level_001_003", broken);
    const auto problems = test::Errors(Check());
    EXPECT_TRUE(Of(problems, "Levels/Screens/level_001_001.txt").empty()) << test::Lines(problems);
    const auto third = Of(problems, "Levels/Screens/level_001_003.txt");
    ASSERT_EQ(third.size(), 1u) << test::Lines(problems);
    EXPECT_EQ(third[0].category, "fixed-line");
}

// The hidden layer is found beside its level, as the game finds it.
TEST_F(LevelCheckFolder, ReadsTheHiddenLayerBesideItsLevel) {
    LevelDescription level = GoodLevel();
    PutPiece(level, {2, 2}, ItemType::Stone1Layer);
    level.hidden = LevelDescription::Hidden{};
    level.hidden->pieces.assign(36, LevelDescription::Piece{ItemType::None});
    // Cell (2, 2) has index 2 * 6 + 2 = 14. Colour 6 is out of play in a level of four colours,
    // and the error is filed under the level's own file, not under the ".hide.txt" beside it.
    level.hidden->pieces[14] = LevelDescription::Piece{ItemType::Cookie6};
    WriteLevel("level_001_002", level);
    const auto problems = test::Errors(Check());
    ASSERT_EQ(problems.size(), 1u) << test::Lines(problems);
    EXPECT_EQ(problems[0].file, "Levels/Screens/level_001_002.txt");
    EXPECT_EQ(problems[0].where, "cell (row 2, column 2)");
    EXPECT_NE(problems[0].message.find("hidden piece's colour 6"), std::string::npos);
}

struct NameCase {
    const char* name;
    const char* file;
    const char* message;
};

// The folder fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelCheckFileNames : public LevelCheckFolder,
                            public ::testing::WithParamInterface<NameCase> {};

TEST_P(LevelCheckFileNames, ReportsFilesTheGameNeverLoads) {
    // The text is that of a level that passes, which leaves the file's name as the one thing to
    // report.
    WriteFile(std::string("Levels/Screens/") + GetParam().file, test::Written(GoodLevel()).screen);
    const auto problems = test::Errors(Check());
    ASSERT_EQ(problems.size(), 1u) << test::Lines(problems);
    EXPECT_EQ(problems[0].file, std::string("Levels/Screens/") + GetParam().file);
    EXPECT_EQ(problems[0].category, "file");
    EXPECT_NE(problems[0].message.find(GetParam().message), std::string::npos)
        << problems[0].message;
}

// The good names in this folder have the form "level_001_" and three digits, counted from 001. The
// cases break the digit count, the number or the prefix one at a time; the last is a hidden layer
// with no level beside it.
INSTANTIATE_TEST_SUITE_P(
    Names, LevelCheckFileNames,
    ::testing::Values(NameCase{"TwoDigits", "level_001_07.txt", "never loads this file"},
                      NameCase{"FourDigits", "level_001_0007.txt", "never loads this file"},
                      NameCase{"LevelZero", "level_001_000.txt", "never loads this file"},
                      NameCase{"OtherPrefix", "level_002_007.txt", "never loads this file"},
                      NameCase{"HiddenLayerAlone", "level_001_004.hide.txt",
                               "without its level file \"level_001_004.txt\""}),
    CaseName<NameCase>);

TEST_F(LevelCheckFolder, FailsWithoutALevelFolder) {
    // Takes away the folder the fixture's constructor made. CheckFolder is called directly because
    // Check would count the failed result as a test failure.
    fs::remove_all(root_ / "Levels");
    const Result<std::vector<LevelProblem>> problems = LevelChecker::CheckFolder(root_);
    ASSERT_FALSE(problems.ok());
    EXPECT_NE(problems.error().find("no level folder"), std::string::npos);
}

// Missing art is a warning; art that is there is not reported.
TEST_F(LevelCheckFolder, MissingArtIsAWarning) {
    // Puts one piece of art in the folder and leaves the rest out, so both answers, warned and not
    // warned, can be seen in one run.
    WriteFile("Prefabs/Cookies/f0.json", "{ \"name\": \"f0\" }");
    LevelDescription level = GoodLevel();
    PutPiece(level, {2, 2}, ItemType::Stone2Layer);
    WriteLevel("level_001_001", level);
    const auto problems = Check();
    EXPECT_TRUE(test::Errors(problems).empty()) << test::Lines(problems);
    // The quotes around the path are part of the search, so "Prefabs/Cookies/f1" would not match a
    // longer name that begins the same way.
    const auto warned = [&](const std::string& path) {
        return std::any_of(problems.begin(), problems.end(), [&](const LevelProblem& p) {
            return p.category == "art" && !p.error() &&
                   p.message.find("\"" + path + "\"") != std::string::npos;
        });
    };
    EXPECT_FALSE(warned("Prefabs/Cookies/f0"));
    EXPECT_TRUE(warned("Prefabs/Cookies/f1"));
    EXPECT_TRUE(warned("Prefabs/Cookies/f3"));
    EXPECT_FALSE(warned("Prefabs/Cookies/f4"));  // a fifth colour is not in play
    EXPECT_TRUE(warned("Prefabs/Items/stone2"));
    EXPECT_TRUE(warned("Prefabs/Items/stone1"));  // what a hit leaves of it
    EXPECT_TRUE(warned("Prefabs/PlayScene/Node"));
}

}  // namespace
}  // namespace crumble
