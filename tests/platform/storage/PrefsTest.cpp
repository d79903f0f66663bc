/*
 * Checks the preference store against the JSON file behind it. A typical test changes values
 * through one Prefs and opens another on the same folder, so that what it reads must have come
 * from disk. Others put damaged, unreadable or leftover files in place before opening, because
 * loading, setting bad files aside and clearing temporaries all happen in the constructor. The
 * clock is fixed so that the names of files set aside are known, and the last tests cover which
 * store Prefs::Instance returns.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/Prefs.h"
#include "platform/sys/DateTime.h"
#include "support/DeniedFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    // Files set aside carry the time in their name, so with this clock the suffix is
    // "bad-2026-03-01_10-00-00".
    PrefsTest() { DateTime::SetNowForTests(DateTime::Parse("2026-03-01 10:00:00").value()); }
    // The fixed time would otherwise carry over into later tests in the same process.
    ~PrefsTest() override { DateTime::ClearNowForTests(); }

    fs::path File() const { return temp.path() / "prefs.json"; }

    test::TempFolder temp;
    Files files{temp.path()};
};

TEST_F(PrefsTest, MissingKeysAndKeysOfTheOtherKindGiveTheDefault) {
    Prefs prefs(files);
    EXPECT_EQ(prefs.GetInt("/NO_LIFE_LIMIT/"), 0);
    EXPECT_EQ(prefs.GetInt("/NO_LIFE_LIMIT/", 7), 7);
    EXPECT_EQ(prefs.GetString("/INFINITE_LIFE_TIME_UNTIL/", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("/NO_LIFE_LIMIT/"));

    ASSERT_TRUE(prefs.SetString("text", "5").ok());
    ASSERT_TRUE(prefs.SetInt("number", 5).ok());
    // No conversion takes place: the text "5" is not read as a number, nor the number 5 as text.
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetString("number", "fallback"), "fallback");
    EXPECT_TRUE(prefs.HasKey("text"));

    // A key changes kind when set with the other kind.
    ASSERT_TRUE(prefs.SetInt("text", 6).ok());
    EXPECT_EQ(prefs.GetInt("text"), 6);
    EXPECT_EQ(prefs.GetString("text", "gone"), "gone");
}

TEST_F(PrefsTest, EveryChangeIsOnDiskBeforeItReturns) {
    Prefs writer(files);
    const std::string day = "/FREE_COINS_VIDEO_TIMES_TODAY/2026-03-01";
    ASSERT_TRUE(writer.SetInt("/NO_LIFE_LIMIT/", 1).ok());
    ASSERT_TRUE(writer.SetInt(day, 3).ok());
    // The smallest int is written as a subtraction because 2147483648 on its own does not fit an
    // int.
    ASSERT_TRUE(writer.SetInt("negative", -2147483647 - 1).ok());
    ASSERT_TRUE(writer.SetString("/INFINITE_LIFE_TIME_UNTIL/", "2026-03-02 10:00:00").ok());
    ASSERT_TRUE(writer.SetString("name", "J\xc3\xbcrgen \xf0\x9f\x8d\xaa").ok());
    ASSERT_TRUE(writer.SetString("empty", "").ok());

    // A second store reads the file while the first one is still open: nothing waits for Save().
    const Prefs reader(files);
    EXPECT_EQ(reader.GetInt("/NO_LIFE_LIMIT/"), 1);
    EXPECT_EQ(reader.GetInt(day), 3);
    EXPECT_EQ(reader.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(reader.GetString("/INFINITE_LIFE_TIME_UNTIL/"), "2026-03-02 10:00:00");
    EXPECT_EQ(reader.GetString("name"), "J\xc3\xbcrgen \xf0\x9f\x8d\xaa");
    // An empty text is a stored value, not a missing key.
    EXPECT_TRUE(reader.HasKey("empty"));
    EXPECT_EQ(test::Names(temp.path()), (std::set<std::string>{"prefs.json"}));

    // Numbers stay numbers and texts stay texts in the file.
    const nlohmann::json json = nlohmann::json::parse(test::ReadFile(File()));
    EXPECT_TRUE(json.at("/NO_LIFE_LIMIT/").is_number_integer());
    EXPECT_TRUE(json.at("/INFINITE_LIFE_TIME_UNTIL/").is_string());
}

TEST_F(PrefsTest, DeletesPersistAndDeleteAllEmptiesTheStoreAndTheFile) {
    {
        Prefs prefs(files);
        ASSERT_TRUE(prefs.SetInt("/CONTINUOUS_LOGIN_DAYS/", 4).ok());
        ASSERT_TRUE(prefs.SetInt("[/LAUNCH_GAME_SOMEDAY/][2026-03-01]", 1).ok());
        ASSERT_TRUE(prefs.DeleteKey("[/LAUNCH_GAME_SOMEDAY/][2026-03-01]").ok());
        // Deleting a key that does not exist succeeds.
        EXPECT_TRUE(prefs.DeleteKey("never there").ok());
    }
    {
        // A new store has only the file to go by, so the deletion above must have been saved.
        Prefs prefs(files);
        EXPECT_EQ(prefs.GetInt("/CONTINUOUS_LOGIN_DAYS/"), 4);
        EXPECT_FALSE(prefs.HasKey("[/LAUNCH_GAME_SOMEDAY/][2026-03-01]"));
        ASSERT_TRUE(prefs.DeleteAll().ok());
        EXPECT_FALSE(prefs.HasKey("/CONTINUOUS_LOGIN_DAYS/"));
        // The file itself is removed, not left behind as an empty object.
        EXPECT_FALSE(fs::exists(File()));
    }
    const Prefs reopened(files);
    EXPECT_FALSE(reopened.HasKey("/CONTINUOUS_LOGIN_DAYS/"));
    EXPECT_TRUE(fs::is_directory(temp.path()));
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string content;
        const char* why;
    };
    // A single bad value condemns the whole file: the fraction row has a good "a", yet the store
    // starts without it. 3000000000 is valid JSON but exceeds 2147483647, the largest int, and
    // 1e400 exceeds the largest double, about 1.8e308. In the last row the JSON escapes decode to
    // real control bytes, which the message must show as \x1b and \x0a instead of passing them on
    // to a terminal.
    const Case cases[] = {
        {"not JSON", "{\"/NO_LIFE_LIMIT/\": 1,", "not JSON"},
        {"empty file", "", "not JSON"},
        {"binary junk", std::string("\x00\xff\x13", 3), "not JSON"},
        {"a list", "[1, 2]", "array"},
        {"a fraction", "{\"a\": 1, \"b\": 1.5}", "'b'"},
        {"a nested list", "{\"a\": [1]}", "'a'"},
        {"too big for an int", "{\"a\": 3000000000}", "'a'"},
        {"a null", "{\"a\": null}", "'a'"},
        {"truncated", "{\"a\": 1, \"/NO_LIFE_LIMIT/\": 1", "not JSON"},
        {"a number too large for a double", "{\"a\":1e400}", "too large"},
        {"a 5,000-digit number", "{\"a\":" + std::string(5000, '9') + "}", "too large"},
        {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'), "nested"},
        {"a value nested 100,000 deep",
         "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested"},
        {"a list under a huge key", "{\"" + std::string(400000, 'k') + "\": [1]}", "'kkkk"},
        {"a key of control bytes", "{\"\\u001b[2J\\n\": true}", "'\\x1b[2J\\x0a'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a clean folder, because with the clock standing still a file kept by the
        // previous case would already hold the expected name.
        fs::remove_all(temp.path());
        fs::create_directory(temp.path());
        test::WriteFile(File(), c.content);
        const fs::path kept = temp.path() / "prefs.json.bad-2026-03-01_10-00-00";

        test::LogCapture log;
        Prefs prefs(files);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("/NO_LIFE_LIMIT/"));
        // One error line has to carry the original path, the new path and the reason together.
        EXPECT_EQ(log.Errors({File().string(), kept.string(), c.why}), 1) << log.All();
        EXPECT_EQ(test::ReadFile(kept), c.content);
        // The log names the problem; it never repeats the file.
        for (const std::string& line : log.lines) EXPECT_LT(line.size(), 400u) << line;

        // The store carries on with a fresh file and leaves the kept one alone.
        ASSERT_TRUE(prefs.SetInt("a", 2).ok());
        EXPECT_EQ(test::ReadFile(kept), c.content);
        EXPECT_EQ(Prefs(files).GetInt("a"), 2);
    }
}

// All three stores open at the same fixed second and want the same name, so the later ones get
// "-2" and "-3". Opening is enough to set a bad file aside, which is why the stores are never
// used. It writes no new file either, so prefs.json is absent at the end.
TEST_F(PrefsTest, KeptFilesNeverReplaceEachOther) {
    test::WriteFile(File(), "first bad");
    { const Prefs prefs(files); }
    test::WriteFile(File(), "second bad");
    { const Prefs prefs(files); }
    fs::create_directory(File());  // not even a file
    { const Prefs prefs(files); }
    EXPECT_EQ(test::ReadFile(temp.path() / "prefs.json.bad-2026-03-01_10-00-00"), "first bad");
    EXPECT_EQ(test::ReadFile(temp.path() / "prefs.json.bad-2026-03-01_10-00-00-2"), "second bad");
    EXPECT_TRUE(fs::is_directory(temp.path() / "prefs.json.bad-2026-03-01_10-00-00-3"));
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(PrefsTest, AFileTheGameMayNotReadIsLeftAloneAndNothingIsWritten) {
    const std::string content = R"({"/CONTINUOUS_LOGIN_DAYS/": 12})";
    test::WriteFile(File(), content);
    {
        const test::DeniedFile denied(File());
        // The test means nothing where the file can still be read, so it is skipped there.
        if (!denied.denied()) GTEST_SKIP() << test::DeniedFile::WhyNot();
        test::LogCapture log;
        Prefs prefs(files);
        EXPECT_FALSE(prefs.HasKey("/CONTINUOUS_LOGIN_DAYS/"));
        // A file that cannot be read may still hold good data, so it is neither set aside nor
        // overwritten. The calls report failure, yet the new value can be read back for as long as
        // this store lives.
        EXPECT_FALSE(prefs.SetInt("/CONTINUOUS_LOGIN_DAYS/", 1).ok());
        EXPECT_FALSE(prefs.SetInt("/NO_LIFE_LIMIT/", 1).ok());
        EXPECT_EQ(prefs.GetInt("/NO_LIFE_LIMIT/"), 1);
        EXPECT_EQ(log.Errors({File().string(), "Permission denied", "memory only"}), 1);
        // Opening the store and the two failed changes give one error between them, not one each.
        EXPECT_EQ(log.ErrorCount(), 1) << log.All();
    }
    EXPECT_EQ(test::Names(temp.path()), (std::set<std::string>{"prefs.json"}));
    EXPECT_EQ(test::ReadFile(File()), content);
    // The denial has ended with its scope, and the old value of 12 is still there.
    EXPECT_EQ(Prefs(files).GetInt("/CONTINUOUS_LOGIN_DAYS/"), 12);
}

TEST_F(PrefsTest, TemporaryFilesAKilledWriteLeftAreRemovedAtStart) {
    const std::string link = ".prefs.json.tmp-Link00";
    const std::string others[] = {
        ".prefs.json.tmp-AbC12",     // too short to be one
        ".prefs.json.tmp-AbC1234",   // too long
        ".prefs.json.tmp-AbC-12",    // not what mkstemp writes
        "prefs.json.tmp-AbC123",     // no leading dot
        ".prefs.jsonx.tmp-AbC123",   // another file's
        ".GameData.sav.tmp-AbC123",  // the save's, which lives in its own folder
        "prefs.json.bad-2026-03-01_10-00-00",
    };
    for (const std::string& name : others) test::WriteFile(temp.path() / name, "keep");
    // These two fit the pattern, six letters or digits after "tmp-", and are plain files, so both
    // go, whether half written or empty.
    test::WriteFile(temp.path() / ".prefs.json.tmp-q8ZxW1", "{\"a\": 1");
    test::WriteFile(temp.path() / ".prefs.json.tmp-000000", "");
    // This folder and the link below have names that fit, so only their kind spares them.
    fs::create_directory(temp.path() / ".prefs.json.tmp-Folder");
    const test::TempFolder outside;
    test::WriteFile(outside.path() / "target", "outside");
    fs::create_symlink(outside.path() / "target", temp.path() / link);
    test::WriteFile(File(), R"({"a": 3})");

    const Prefs prefs(files);
    // The value is 3 from prefs.json; the torn temporary file had 1 and must not be used.
    EXPECT_EQ(prefs.GetInt("a"), 3);
    std::set<std::string> left(std::begin(others), std::end(others));
    left.insert({"prefs.json", ".prefs.json.tmp-Folder", link});
    EXPECT_EQ(test::Names(temp.path()), left);
    EXPECT_EQ(test::ReadFile(outside.path() / "target"), "outside");
}

TEST_F(PrefsTest, AFailedSaveKeepsTheValueAndALaterSaveWritesIt) {
    const fs::path folder = temp.path() / "data";
    test::WriteFile(folder, "a file where the data folder should be");
    // The braces matter: with parentheses this line would declare a function taking a Files named
    // folder.
    Prefs prefs{Files(folder)};

    test::LogCapture log;
    EXPECT_FALSE(prefs.SetInt("/CONTINUOUS_LOGIN_DAYS/", 3).ok());
    // A failed save does not roll the value back, so the game goes on with 3 in memory.
    EXPECT_EQ(prefs.GetInt("/CONTINUOUS_LOGIN_DAYS/"), 3);
    EXPECT_GE(log.Errors({folder.string()}), 1);

    fs::remove(folder);
    // With the obstacle gone, Save writes what memory still holds and makes the data folder on the
    // way, with no need to set the value again.
    ASSERT_TRUE(prefs.Save().ok());
    EXPECT_EQ(Prefs(Files(folder)).GetInt("/CONTINUOUS_LOGIN_DAYS/"), 3);
}

TEST_F(PrefsTest, TextThatIsNotUtf8IsRefusedAndSavingGoesOn) {
    Prefs prefs(files);
    test::LogCapture log;
    // The byte 0xff never occurs in UTF-8, and 0xc3 opens a two-byte character that is cut off
    // here. By default nlohmann's dump throws on such text, so one bad entry kept in memory would
    // block later saves. Hence the value is dropped, unlike after a failed write.
    EXPECT_FALSE(prefs.SetString("name", "bad \xff\xfe").ok());
    EXPECT_FALSE(prefs.SetInt("bad key \xc3", 1).ok());
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_FALSE(prefs.HasKey("name"));
    ASSERT_TRUE(prefs.SetString("name", "good").ok());
    EXPECT_EQ(Prefs(files).GetString("name"), "good");
}

TEST_F(PrefsTest, InstanceIsTheNewestLiveStore) {
    test::TempFolder other;
    Prefs outer(files);
    ASSERT_TRUE(outer.SetInt("which", 1).ok());
    EXPECT_EQ(&Prefs::Instance(), &outer);
    {
        Prefs inner{Files(other.path())};
        EXPECT_EQ(&Prefs::Instance(), &inner);
    }
    // When the inner store is destroyed the outer one takes over again, so Instance is not left
    // pointing at a dead object.
    EXPECT_EQ(&Prefs::Instance(), &outer);
    EXPECT_EQ(Prefs::Instance().GetInt("which"), 1);
}

TEST(PrefsStandInTest, WithoutAStoreInstanceKeepsValuesInMemoryOnly) {
    const test::TempFolder temp;
    { const Prefs gone{Files(temp.path())}; }
    test::LogCapture log;
    Prefs& standIn = Prefs::Instance();
    // The failed status tells the caller that nothing was saved, although the value can be read
    // back.
    EXPECT_FALSE(standIn.SetInt("x", 1).ok());
    EXPECT_EQ(standIn.GetInt("x"), 1);
    EXPECT_EQ(&Prefs::Instance(), &standIn);
    // Nothing reaches the folder of the store that has closed.
    EXPECT_TRUE(test::Names(temp.path()).empty());
    // Said once, not on every call.
    EXPECT_EQ(log.Errors({"no preference store"}), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
}  // namespace crumble
