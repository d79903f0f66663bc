/*
 * Checks how Files picks the data folder and how it reads, creates, deletes and moves things in
 * it. Most tests share a fixture that builds a small tree: a data folder with a save and
 * preferences, two folders beside it, and links that lead out of the data folder and back into it.
 * Destructive calls are then judged by what survives on disk as well as by the returned status.
 * Two guards change process-wide state, the environment and the umask, and undo it when their
 * scope ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // A null value clears the variable, while an empty string sets it to empty; the folder test
    // needs both. The name is kept as a pointer, so it must outlive the guard, as a literal does.
    EnvGuard(const char* name, const char* value) : name_(name) {
        // The old value is copied, since the pointer from getenv may stop being valid once setenv
        // or unsetenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        // An empty optional means the variable was not set before, which differs from set but
        // empty, so it is cleared again.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilesPlatformTest, DataFolderComesFromSettingsThenXdgThenHome) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Each row takes away one more source. An unset, empty or relative XDG_DATA_HOME counts as
    // absent, so the last three rows all fall through to HOME. The first row also loses its
    // trailing slash, which matters because fs::path treats "/games/data/" and "/games/data" as
    // different.
    const Case cases[] = {
        {"/games/data/", "/xdg", "/home/p", "/games/data"},
        {"", "/xdg", "/home/p", "/xdg/crumble"},
        {"", nullptr, "/home/p", "/home/p/.local/share/crumble"},
        {"", "", "/home/p", "/home/p/.local/share/crumble"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/crumble"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataDir << " | " << (c.xdg ? c.xdg : "(unset)"));
        const EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        const EnvGuard home("HOME", c.home);
        Settings settings;
        settings.dataDir = c.dataDir;
        EXPECT_EQ(Files::PlatformDataFolder(settings), fs::path(c.expected));
    }
    Settings relative;
    // A relative setting is taken from the current folder and tidied: "saves/.." cancels out,
    // leaving "mine", although no folder "saves" has been made.
    relative.dataDir = "saves/../mine";
    EXPECT_EQ(Files::PlatformDataFolder(relative), fs::current_path() / "mine");
}

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        fs::create_directories(data / "Save");
        fs::create_directories(outside);
        test::WriteFile(data / "Save" / "GameData.sav", "save");
        test::WriteFile(data / "prefs.json", "{}");
        test::WriteFile(outside / "keep.txt", "outside");
        fs::create_directories(temp.path() / "data2");  // shares the folder's name as a prefix
        test::WriteFile(temp.path() / "data2" / "keep.txt", "neighbour");
        // One link leads out of the data folder and the other to a folder inside it, so a check on
        // the path's text alone would take both for inside.
        fs::create_directory_symlink(outside, data / "out");
        fs::create_directory_symlink(data / "Save", data / "saveLink");
    }

    // Everything the refused deletes must leave alone.
    void ExpectAllThere() const {
        EXPECT_EQ(test::ReadFile(outside / "keep.txt"), "outside");
        EXPECT_EQ(test::ReadFile(temp.path() / "data2" / "keep.txt"), "neighbour");
        EXPECT_EQ(test::ReadFile(data / "Save" / "GameData.sav"), "save");
        EXPECT_EQ(test::ReadFile(data / "prefs.json"), "{}");
        EXPECT_TRUE(fs::is_symlink(data / "out"));
    }

    test::TempFolder temp;
    // Members are initialised in the order they are declared, so temp must stay above the paths
    // built from it, and data above files.
    const fs::path data = temp.path() / "data";
    const fs::path outside = temp.path() / "outside";
    Files files{data};
};

TEST_F(FilesTest, TextRoundTripsByteForByteInsideTheDataFolder) {
    // The length of 33 bytes is spelled out because of the NUL after "line two". The line ends and
    // the two-byte character at the end would show up any text-mode conversion.
    const std::string text("line one\r\nline two\0after a NUL\n\xc3\xa9", 33);
    ASSERT_TRUE(files.WriteText("Save/GameData.sav", text).ok());
    EXPECT_EQ(test::ReadFile(data / "Save" / "GameData.sav"), text);
    // An absolute path within the data folder works as well as the relative one used for writing.
    const Result<std::string> back = files.ReadText(data / "Save" / "GameData.sav");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, text);
    EXPECT_TRUE(files.FileExists("Save/GameData.sav"));
    EXPECT_FALSE(files.FileExists("Save"));
}

TEST_F(FilesTest, ReadErrorsNameThePath) {
    struct Case {
        const char* path;
        const char* why;
    };
    // Opening a folder for reading can succeed on Linux and fail only at the read, so the second
    // row covers a failure that comes later than a missing file.
    const Case cases[] = {{"Save/missing.sav", "No such file"}, {"Save", "Is a directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        test::LogCapture log;
        const Result<std::string> result = files.ReadText(c.path);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find((data / c.path).string()), std::string::npos)
            << result.error();
        EXPECT_NE(result.error().find(c.why), std::string::npos) << result.error();
        // One failure gives one log line, so callers need not log the error again.
        EXPECT_EQ(log.Errors({(data / c.path).string()}), 1);
    }
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndFailsOverAFile) {
    EXPECT_FALSE(files.DirectoryExists("a/b/c"));
    ASSERT_TRUE(files.CreateDirectory("a/b/c").ok());
    EXPECT_TRUE(files.DirectoryExists("a/b/c"));
    // Making a folder that is already there counts as success.
    EXPECT_TRUE(files.CreateDirectory("a/b/c").ok());
    EXPECT_FALSE(files.DirectoryExists("prefs.json"));

    test::LogCapture log;
    // A file stands where a parent folder would have to be. The call must fail without removing
    // it.
    const Status status = files.CreateDirectory("prefs.json/inner");
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(log.Errors({"prefs.json/inner"}), 1);
    EXPECT_EQ(test::ReadFile(data / "prefs.json"), "{}");
}

// Sets the process's umask for one test and puts the old one back.
class UmaskGuard {
public:
    // umask sets the new mask and returns the previous one in a single call, so there is no
    // separate way to read it first.
    explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t old_;
};

fs::perms Mode(const fs::path& path) {
    // status follows links, so a link gives the mode of what it points to.
    return fs::status(path).permissions() & fs::perms::mask;
}

TEST_F(FilesTest, FoldersAreCreatedPrivateWhateverTheUmask) {
    fs::create_directories(data);
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::perms before = Mode(data);
    // Mask 0 takes nothing away, so a plain mkdir with mode 0777 would leave folders open to
    // everyone. Mask 0277 takes the owner's write bit too: 0777 becomes 0500, and an ordinary user
    // could not then create "b" inside "a". Expecting 0700 for each mask and each level shows that
    // the result does not depend on the umask.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0277}}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
        // The folders from the last pass must go, or CreateDirectory would find them and set no
        // permissions.
        fs::remove_all(data / "a");
        const UmaskGuard umask(mask);
        ASSERT_TRUE(files.CreateDirectory("a/b/c").ok());
        for (const char* folder : {"a", "a/b", "a/b/c"}) {
            EXPECT_EQ(Mode(data / folder), fs::perms::owner_all) << folder;
        }
        // A folder that was there already keeps the permissions it had.
        EXPECT_EQ(Mode(data), before);
    }
}

TEST_F(FilesTest, StaleTemporariesAreRemovedOnlyInsideTheDataFolder) {
    const fs::path save = data / "Save" / "GameData.sav";
    // The suffix must be exactly six characters long: "aB3dE6" is removed, while "aB3dE" has five
    // and stays.
    test::WriteFile(data / "Save" / ".GameData.sav.tmp-aB3dE6", "torn");
    test::WriteFile(data / "Save" / ".GameData.sav.tmp-aB3dE", "kept");
    test::WriteFile(outside / ".GameData.sav.tmp-aB3dE6", "outside");
    EXPECT_EQ(files.RemoveStaleTemporaries(save), 1);
    EXPECT_EQ(test::Names(data / "Save"),
              (std::set<std::string>{"GameData.sav", ".GameData.sav.tmp-aB3dE"}));
    EXPECT_EQ(files.RemoveStaleTemporaries(outside / "GameData.sav"), 0);
    // The path starts with the data folder's own name but leaves it through "..", so a comparison
    // of prefixes would let it pass.
    EXPECT_EQ(files.RemoveStaleTemporaries(data / ".." / "outside" / "GameData.sav"), 0);
    EXPECT_EQ(files.RemoveStaleTemporaries(data / "out" / "GameData.sav"), 0);  // a link out
    EXPECT_TRUE(fs::exists(outside / ".GameData.sav.tmp-aB3dE6"));
}

TEST_F(FilesTest, DeleteRefusesAnythingNotStrictlyInsideTheDataFolder) {
    struct Case {
        const char* name;
        fs::path path;
        const char* why;
    };
    // The paths have to be resolved before they are compared. "Save/../../outside" climbs out in
    // two steps, "data2" merely begins with the same letters as "data", and "out" looks like a
    // child until its link is followed. The data folder itself is refused too, in each spelling,
    // with its own reason.
    const Case cases[] = {
        {"parent", "..", "outside"},
        {"up and across", "../outside/keep.txt", "outside"},
        {"up from a subfolder", "Save/../../outside", "outside"},
        {"absolute path elsewhere", outside, "outside"},
        {"folder with the same prefix", temp.path() / "data2", "outside"},
        {"symlink pointing out", "out", "outside"},
        {"through a symlink", "out/keep.txt", "outside"},
        {"the folder itself, empty path", "", "data folder itself"},
        {"the folder itself, dot", ".", "data folder itself"},
        {"the folder itself, by way of a child", "Save/..", "data folder itself"},
        {"the folder itself, absolute", data, "data folder itself"},
        {"the folder itself, trailing slash", data.string() + "/", "data folder itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        const Status status = files.Delete(c.path);
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().find("refused"), std::string::npos) << status.error();
        EXPECT_NE(status.error().find(c.why), std::string::npos) << status.error();
        EXPECT_EQ(log.Errors({"refused"}), 1);
        // Checked after each case, so a deletion is pinned to the path that caused it.
        ExpectAllThere();
    }
}

TEST_F(FilesTest, DeleteRemovesFilesAndFoldersInside) {
    struct Case {
        const char* path;
        fs::path gone;
    };
    // The rows build on each other: the save goes first, then its folder. By the last row the
    // folder is gone as well, and deleting something that does not exist still succeeds.
    const Case cases[] = {
        {"prefs.json", data / "prefs.json"},
        {"Save/GameData.sav", data / "Save" / "GameData.sav"},
        {"Save/", data / "Save"},
        {"Save/never-written.sav", data / "Save" / "never-written.sav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(files.Delete(c.path).ok());
        EXPECT_FALSE(fs::exists(c.gone));
        EXPECT_TRUE(fs::is_directory(data));
    }
    EXPECT_EQ(test::ReadFile(outside / "keep.txt"), "outside");
}

TEST_F(FilesTest, DeleteFollowsALinkThatStaysInside) {
    // The link is resolved before the deletion, so the real Save folder is what disappears.
    ASSERT_TRUE(files.Delete("saveLink").ok());
    EXPECT_FALSE(fs::exists(data / "Save"));
    EXPECT_TRUE(fs::is_symlink(data / "out"));
}

TEST_F(FilesTest, EmptyingTheDataFolderKeepsItAndEverythingOutside) {
    ASSERT_TRUE(files.DeleteDataFolderContents().ok());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_empty(data));
    // The link "out" was among the contents removed, yet its target keeps its file: links are
    // dropped here, not followed.
    EXPECT_EQ(test::ReadFile(outside / "keep.txt"), "outside");
    EXPECT_EQ(test::ReadFile(temp.path() / "data2" / "keep.txt"), "neighbour");

    // Emptying a folder that was never made succeeds and does not create it.
    const Files missing(temp.path() / "never-made");
    EXPECT_TRUE(missing.DeleteDataFolderContents().ok());
    EXPECT_FALSE(fs::exists(temp.path() / "never-made"));
}

TEST_F(FilesTest, MoveAsideRenamesInPlaceAndNeverOverwrites) {
    const Result<fs::path> kept = files.MoveAside("Save/GameData.sav", "GameData.sav.bad-1");
    ASSERT_TRUE(kept.ok()) << kept.error();
    // The second argument is only a name; the file stays in the folder it came from.
    EXPECT_EQ(*kept, data / "Save" / "GameData.sav.bad-1");
    EXPECT_EQ(test::ReadFile(*kept), "save");
    EXPECT_FALSE(fs::exists(data / "Save" / "GameData.sav"));

    test::WriteFile(data / "Save" / "GameData.sav", "second");
    struct Case {
        const char* from;
        std::string name;
        const char* why;
    };
    // The first row meets the file moved aside above. The names with a slash, "..", empty text or
    // a NUL could land elsewhere or be cut short: as a C string, "a\0b" would end at "a".
    const Case cases[] = {
        {"Save/GameData.sav", "GameData.sav.bad-1", "already there"},
        {"Save/GameData.sav", "../GameData.sav", "not a plain file name"},
        {"Save/GameData.sav", "..", "not a plain file name"},
        {"Save/GameData.sav", "", "not a plain file name"},
        {"Save/GameData.sav", std::string("a\0b", 3), "not a plain file name"},
        {"Save/missing.sav", "missing.bad", "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        const Result<fs::path> result = files.MoveAside(c.from, c.name);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error().find(c.why), std::string::npos) << result.error();
        EXPECT_NE(result.error().find((data / c.from).string()), std::string::npos)
            << result.error();
        EXPECT_EQ(log.ErrorCount(), 1);
    }
    // After all the refusals both files still hold their own text, so neither the source nor the
    // earlier copy was touched.
    EXPECT_EQ(test::ReadFile(data / "Save" / "GameData.sav"), "second");
    EXPECT_EQ(test::ReadFile(data / "Save" / "GameData.sav.bad-1"), "save");
}

}  // namespace
}  // namespace crumble
