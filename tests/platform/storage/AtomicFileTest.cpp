/*
 * Checks that a text written through Files either replaces its target completely or leaves the
 * folder as it was. One test writes four texts in turn over the same file. The other runs a table
 * of failures, rebuilding the temporary folder for each and comparing file names and old text
 * before and after the write. The size limit applies to the whole process, so it is held around
 * the write alone.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

// Caps the size of any file this process writes, which stops a write even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of killing us
        rlimit limit = old_;
        // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back first: with the signal's old action restored earlier, a write past
        // the limit could kill the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

class AtomicFileTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    Files files{temp.path()};
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    // The longest text comes first so that any bytes it left behind would show in a later read.
    // The second is given its length, 20, because a C string would end at the NUL after "bytes".
    const std::string texts[] = {
        "a long first text that the shorter ones must not leave a tail of",
        std::string("bytes\0kept\r\nexactly\xff", 20),
        "",
        "short",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(files.WriteText("GameData.sav", text).ok());
        EXPECT_EQ(test::ReadFile(temp.path() / "GameData.sav"), text);
        EXPECT_EQ(test::Names(temp.path()), (std::set<std::string>{"GameData.sav"}));
    }
}

TEST_F(AtomicFileTest, FailedWritesLeaveTheOldFileWholeAndNoTemporaryFile) {
    // The usual Linux file systems allow 255 bytes in a name. A leading dot, ".tmp-" and six
    // characters turn 250 into 262.
    const std::string longName(250, 'n');  // fits, but its temporary name does not
    struct Case {
        const char* name;
        std::string target;
        std::function<void()> arrange;
        bool limitSize;
        const char* why;
    };
    const Case cases[] = {
        {"the target is a folder", "GameData.sav",
         [&] {
             // A file cannot be renamed over a folder, so this write fails only at its last step.
             fs::create_directory(temp.path() / "GameData.sav");
             test::WriteFile(temp.path() / "GameData.sav" / "inside", "kept");
         },
         false, "replacing the old file"},
        {"the file grows past the size limit", "GameData.sav",
         [&] { test::WriteFile(temp.path() / "GameData.sav", "old save"); }, true, "writing"},
        {"the folder is missing", "Save/GameData.sav", [] {}, false, "temporary file"},
        {"the temporary name is too long", longName,
         [&] { test::WriteFile(temp.path() / longName, "old save"); }, false, "temporary file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(temp.path());
        fs::create_directory(temp.path());
        c.arrange();
        const std::set<std::string> before = test::Names(temp.path());
        const fs::path target = temp.path() / c.target;
        const std::string oldText = fs::is_regular_file(target) ? test::ReadFile(target) : "";

        test::LogCapture log;
        Status status;
        {
            // The 100,000 bytes hit the 4,096 limit part way. Leaving this scope lifts it before
            // the checks, whose own output may go to a file.
            std::unique_ptr<FileSizeLimit> limit;
            if (c.limitSize) limit = std::make_unique<FileSizeLimit>(4096);
            status = files.WriteText(c.target, std::string(100000, 'x'));
        }
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().find(target.string()), std::string::npos) << status.error();
        EXPECT_NE(status.error().find(c.why), std::string::npos) << status.error();
        EXPECT_EQ(log.Errors({target.string()}), 1);
        EXPECT_EQ(test::Names(temp.path()), before);
        if (fs::is_regular_file(target)) {
            EXPECT_EQ(test::ReadFile(target), oldText);
        }
    }
    // The folder is cleared only at the start of a pass, so the last case's file is still here.
    EXPECT_EQ(test::ReadFile(temp.path() / longName), "old save");
}

}  // namespace
}  // namespace crumble
