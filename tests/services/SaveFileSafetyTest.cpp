/*
 * Checks that a player's save survives bad starts: stray line ends, a denied file, a malformed
 * key, a second service and leftovers of a broken write. Most tests put a known record on disk,
 * start GameDataManager over it, change something, and compare the file's bytes, the folder's
 * names and the log. The later tests cover where the save key may come from and the IOHelper steps
 * for writing and reading a record. Because the fixture's clock stands still, times filled in by a
 * repair can be compared exactly.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "PlayerDataFixture.h"
#include "platform/core/Log.h"
#include "platform/sys/Settings.h"
#include "services/GameDataManager.h"
#include "services/IOHelper.h"
#include "support/DeniedFile.h"
#include "support/LogCapture.h"

namespace crumble::test {
namespace {

namespace fs = std::filesystem;

using SaveFileSafetyTest = PlayerDataTest;

// A record worth keeping: if any of these tests lose it, the player is back at level 1.
GameData Progress() {
    // The values differ from those of a new record, which has 1000 coins, so a save that was lost
    // and replaced shows up at once.
    GameData progress;
    progress.coinCount = 4321;
    progress.levelProgress = 80;
    progress.lastLifeDownTime = "2026-03-01 09:00:00";
    return progress;
}

TEST_F(SaveFileSafetyTest, LineEndsAfterTheSaveTextAreTolerated) {
    const std::string text = Progress().ToSaveText(kTestKey).value();
    for (const std::string end : {"\n", "\r\n", "\n\n", "\r\n\r\n"}) {
        // Ends the previous service before the file is replaced, so each line end is met by a
        // fresh start.
        Restart();
        PutSaveText(text + end);
        LogCapture log;
        const GameDataManager& service = StartService();
        EXPECT_EQ(service.CoinCount(), 4321);
        EXPECT_EQ(service.LevelProgress(), 80);
        // The exact set of names also shows that the save was not moved aside as a bad one.
        EXPECT_EQ(Names(saveFolder()), (std::set<std::string>{"GameData.sav"}));
        EXPECT_EQ(log.ErrorCount(), 0) << log.All();
    }
}

TEST_F(SaveFileSafetyTest, ASaveTheGameMayNotReadIsLeftAloneAndTheRunIsNotSaved) {
    PutSave(Progress());
    const std::string before = ReadFile(saveFile());
    {
        const DeniedFile denied(saveFile());
        // Some environments cannot deny the read, for which the test is skipped rather than
        // failed.
        if (!denied.denied()) GTEST_SKIP() << DeniedFile::WhyNot();
        LogCapture log;
        GameDataManager& service = StartService();
        EXPECT_EQ(service.CoinCount(), 1000);  // a record to play on, in memory
        service.SetCoinCount(5);
        service.SetLevelProgress(2);
        EXPECT_EQ(log.Errors({saveFile().string(), "Permission denied", "not saved"}), 1)
            << log.All();
        // One error for the whole run: the two changes above add no further lines.
        EXPECT_EQ(log.ErrorCount(), 1) << log.All();
    }
    // Looked at after the inner block has closed and `denied` is gone, because the comparison has
    // to read the file again.
    EXPECT_EQ(Names(saveFolder()), (std::set<std::string>{"GameData.sav"}));
    EXPECT_EQ(ReadFile(saveFile()), before);
}

TEST_F(SaveFileSafetyTest, AKeyOfTheWrongFormNeverTouchesTheSave) {
    PutSave(Progress());
    const std::string before = ReadFile(saveFile());
    // One letter short, so the key is refused by its form before it is tried on the save.
    const std::string bad = "abcdefghijklmnopqrstuvwxyzabcde";  // 31 letters
    LogCapture log;
    GameObject* object = GameObject::Create("GameDataManager");
    GameDataManager& service =
        *object->AddComponent<GameDataManager>(GameDataManager::Setup{dataFolder(), bad, {}});
    service.SetCoinCount(5);
    EXPECT_EQ(Names(saveFolder()), (std::set<std::string>{"GameData.sav"}));
    EXPECT_EQ(ReadFile(saveFile()), before);
    EXPECT_EQ(log.Errors({"save key", "not saved"}), 1) << log.All();
    // The log names the problem but must not repeat the key itself.
    EXPECT_EQ(log.Count(bad), 0);
}

TEST_F(SaveFileSafetyTest, ASecondServiceNeverWritesOverTheSave) {
    PutSave(Progress());
    const std::string before = ReadFile(saveFile());
    const GameDataManager& first = StartService();
    GameDataManager& second = StartService();
    // Changes to the second service stay in its own memory; neither the file nor the first service
    // sees the 5.
    second.SetCoinCount(5);
    second.SetLevelProgress(2);
    EXPECT_EQ(ReadFile(saveFile()), before);
    EXPECT_EQ(first.CoinCount(), 4321);
}

TEST_F(SaveFileSafetyTest, TemporaryFilesOfAKilledWriteAreRemovedAtStart) {
    PutSave(Progress());
    // A leftover is recognised by exactly six characters after "tmp-": "Zx81Qa" and "000000" are
    // removed, while "Zx81Q" has five and stays. Saves set aside as bad are not touched either.
    WriteFile(saveFolder() / ".GameData.sav.tmp-Zx81Qa", "torn");
    WriteFile(saveFolder() / ".GameData.sav.tmp-000000", "");
    WriteFile(saveFolder() / ".GameData.sav.tmp-Zx81Q", "not one of ours");
    WriteFile(saveFolder() / "GameData.sav.bad-2026-02-01_10-00-00", "kept");
    const GameDataManager& service = StartService();
    EXPECT_EQ(service.CoinCount(), 4321);
    EXPECT_EQ(Names(saveFolder()), (std::set<std::string>{"GameData.sav", ".GameData.sav.tmp-Zx81Q",
                                                          "GameData.sav.bad-2026-02-01_10-00-00"}));
}

TEST_F(SaveFileSafetyTest, TheSaveFolderIsPrivateWhateverTheUmask) {
    // With a umask of 0 the system takes no permission bits away, so the folder is private only if
    // the service asks for that itself. The old value goes back right after the start, since the
    // umask belongs to the whole process.
    const mode_t old = ::umask(0);
    StartService();
    ::umask(old);
    EXPECT_EQ(fs::status(saveFolder()).permissions() & fs::perms::mask, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_regular_file(saveFile()));
}

TEST_F(SaveFileSafetyTest, RepairLinesQuoteWhatTheSaveHeld) {
    GameData record = Progress();
    // The escape sequence is 4 bytes and the nines 5000, which gives the 5004 in the expected
    // warning. The log must show the escape byte as text and cut the value short, keeping each
    // line under 400 characters.
    record.lastLifeDownTime = "\x1b[2J" + std::string(5000, '9');
    PutSave(record);
    LogCapture log;
    const GameDataManager& service = StartService();
    EXPECT_EQ(service.LastLifeDownTime(), Start().ToString());
    EXPECT_EQ(log.Warnings({"lastLifeDownTime '\\x1b[2J9999", "... (5004 bytes)"}), 1) << log.All();
    for (const std::string& line : log.lines) EXPECT_LT(line.size(), 400u);
}

// --- the key ---

// Sets CRUMBLE_SAVE_KEY for one test, or clears it, and clears it again after.
class KeyVariable {
public:
    explicit KeyVariable(const char* value) {
        if (value) {
            // setenv copies the value, so the caller's string need not outlive this object; the 1
            // replaces a value already set.
            setenv("CRUMBLE_SAVE_KEY", value, 1);
        } else {
            unsetenv("CRUMBLE_SAVE_KEY");
        }
    }
    ~KeyVariable() { unsetenv("CRUMBLE_SAVE_KEY"); }
    // A copy would clear the variable when it was destroyed, while the first object still relied
    // on it.
    KeyVariable(const KeyVariable&) = delete;
    KeyVariable& operator=(const KeyVariable&) = delete;
};

struct KeyForm {
    const char* what;
    std::string key;
    bool good;
};

// Each bad key breaks the length or the letter rule. The one with \xc3\xa9 has 29 letters, two
// bytes of a single UTF-8 character and a final t: 32 bytes, so only a check of each byte refuses
// it.
const KeyForm kKeyForms[] = {
    {"32 lowercase letters", "qwertyuiopasdfghjklzxcvbnmqwerty", true},
    {"31 letters", "qwertyuiopasdfghjklzxcvbnmqwert", false},
    {"33 letters", "qwertyuiopasdfghjklzxcvbnmqwertyu", false},
    {"a capital", "Qwertyuiopasdfghjklzxcvbnmqwerty", false},
    {"a digit", "qwertyuiopasdfghjklzxcvbnmqwert1", false},
    {"a space", "qwertyuiopasdfghjklzxcv nmqwerty", false},
    {"32 bytes that are not letters", "qwertyuiopasdfghjklzxcvbnmqwe\xc3\xa9t", false},
    {"all capitals", "QWERTYUIOPASDFGHJKLZXCVBNMQWERTY", false},
};

// Runs each form through four sources: the environment, ready-made settings, the command line and
// a config file. All must agree on what a key is.
TEST(SaveKeyFormTest, OnlyThirtyTwoLowercaseLettersAreAKeyFromAnySource) {
    for (const KeyForm& form : kKeyForms) {
        SCOPED_TRACE(form.what);
        {
            const KeyVariable variable(form.key.c_str());
            const Result<std::string> key = GameDataManager::SaveKeyFrom(Settings{});
            ASSERT_EQ(key.ok(), form.good);
            if (form.good) {
                EXPECT_EQ(*key, form.key);
            } else {
                EXPECT_NE(key.error().find("CRUMBLE_SAVE_KEY"), std::string::npos) << key.error();
                // The message may name the variable but not quote the refused value.
                EXPECT_EQ(key.error().find(form.key), std::string::npos);
            }
        }
        {
            // Clears the variable so that the key can come only from the settings.
            const KeyVariable none(nullptr);
            Settings settings;
            settings.saveKey = form.key;
            const Result<std::string> key = GameDataManager::SaveKeyFrom(settings);
            EXPECT_EQ(key.ok(), form.good);
            if (!form.good) {
                EXPECT_EQ(key.error().find(form.key), std::string::npos);
            }
        }
        // Kept in a named string because the parser is handed a view into it.
        const std::string option = "--save-key=" + form.key;
        const auto line = Settings::Parse(std::vector<std::string_view>{option});
        EXPECT_EQ(line.ok(), form.good) << line.error;
        if (!form.good) {
            EXPECT_EQ(line.error, "--save-key needs 32 lowercase letters");
        }
        const auto file = Settings::ParseConfig("dev\nsave-key = " + form.key + "\n", "my.conf");
        EXPECT_EQ(file.ok(), form.good) << file.error;
        if (!form.good) {
            EXPECT_EQ(file.error, "my.conf line 2: --save-key needs 32 lowercase letters");
        }
    }
}

TEST(SaveKeyFormTest, NoKeyAnywhereMeansTheBuiltInOne) {
    const KeyVariable none(nullptr);
    const Result<std::string> key = GameDataManager::SaveKeyFrom(Settings{});
    ASSERT_TRUE(key.ok());
    // The built-in key has to pass the same form check as one supplied from outside.
    EXPECT_TRUE(GameDataManager::IsSaveKey(*key));
}

// --- the helper's own steps ---

TEST_F(SaveFileSafetyTest, IOHelperWritesWithoutLineEndAndReadsBack) {
    const fs::path folder = dataFolder() / "Other";
    ASSERT_TRUE(IOHelper::CreateDirectory(folder).ok());
    EXPECT_TRUE(IOHelper::IsDirectoryExists(folder));
    EXPECT_FALSE(IOHelper::IsFileExists(folder));
    const fs::path file = folder / "record.sav";
    ASSERT_TRUE(IOHelper::SetData(file, Progress(), kTestKey).ok());
    EXPECT_TRUE(IOHelper::IsFileExists(file));
    const std::string text = ReadFile(file);
    // This equality holds only if encrypting the same record with the same key gives the same text
    // each time.
    EXPECT_EQ(text,
              IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(Progress()), kTestKey).value());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const IOHelper::Data<GameData> back = IOHelper::GetData<GameData>(file, kTestKey);
    ASSERT_TRUE(back.record.ok()) << back.record.error();
    EXPECT_EQ(back.record.value(), Progress());
    EXPECT_EQ(IOHelper::GetData<GameData>(folder / "none.sav", kTestKey).fault,
              IOHelper::Fault::Missing);
    // CreateFile replaces what the file held. The text is then present but unreadable as a record,
    // which is reported as Damaged, apart from the Missing of an absent file.
    ASSERT_TRUE(IOHelper::CreateFile(file, "not a save").ok());
    EXPECT_EQ(ReadFile(file), "not a save");
    EXPECT_EQ(IOHelper::GetData<GameData>(file, kTestKey).fault, IOHelper::Fault::Damaged);
}

}  // namespace
}  // namespace crumble::test
