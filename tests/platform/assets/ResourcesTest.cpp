/*
 * Checks synchronous loading: how a path and a kind lead to a file, how failures are reported,
 * when the cache returns the same object, and where the resource folder comes from. Blob is a kind
 * with a counting loader, so a test can tell a read from a cache hit. Tests that need their own
 * files write them to a TempFolder and point Resources there with SetFolder, which also drops what
 * was cached. For the fixture's tests, SetUp puts the folder, the Blob loader and the counter
 * back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "AssetsTestSupport.h"
#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"

namespace crumble {
namespace {

using test::kFixtures;
using test::LogLines;
using test::TempFolder;

// A kind of the tests' own: the file's bytes, and a count of the loader's calls.
struct Blob {
    std::string bytes;
};
std::atomic<int> g_blobLoads = 0;

// The first bytes of the file choose the outcome: "bad" returns a Failure, "throw" raises an
// exception, and other content loads. The call is counted before that choice, so failed attempts
// count as well.
Result<std::shared_ptr<Blob>> LoadBlob(const std::filesystem::path& file) {
    ++g_blobLoads;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.starts_with("bad")) return Result<std::shared_ptr<Blob>>::Failure("the blob is bad");
    if (bytes.starts_with("throw")) throw std::runtime_error("the blob threw");
    return std::make_shared<Blob>(Blob{bytes});
}

struct NeverRegistered {};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetFolder(kFixtures);
        // The extensions stand in reverse alphabetical order on purpose, so a lookup that sorted
        // them would pick the wrong file.
        Resources::RegisterKind<Blob>({".zz", ".aa"}, &LoadBlob);
        g_blobLoads = 0;
    }

    std::string TextOf(std::string_view path) {
        const auto text = Resources::Load<TextAsset>(path);
        // The marker keeps a failed load apart from a file with no text in it.
        return text ? text->text() : "<null>";
    }

    LogLines log;
    App app;
};

// --- path mapping ---

struct Mapping {
    const char* path;
    const char* file;  // relative to the fixtures; null: no file
};

TEST_F(ResourcesTest, PathsMapToFilesWithTheKindsExtensionsInOrder) {
    // The extensions are first added to the path as written and only then is a known one stripped.
    // For "Text/plain.txt" the first step finds no Text/plain.txt.txt, so the stripped name gives
    // Text/plain.txt. "Levels/notes.txt" stops at the first step, because notes.txt.txt exists.
    const Mapping cases[] = {
        {"Text/plain", "Text/plain.txt"},
        {"Text/both", "Text/both.txt"},           // .txt is registered before .json
        {"Text/onlyjson", "Text/onlyjson.json"},  // the next extension when the first is absent
        {"Text/plain.txt", "Text/plain.txt"},     // a known extension is stripped
        {"Levels/level_001_007.hide", "Levels/level_001_007.hide.txt"},  // an unknown one stays
        {"Levels/notes.txt", "Levels/notes.txt.txt"},  // the path as written comes first
        {"Levels/notes", "Levels/notes.txt"},
        {"Text/missing", nullptr},
        {"Text/plain.png", nullptr},  // not this kind's extension: kept, and nothing is there
        {"Text", nullptr},            // a folder is not an asset
    };
    for (const Mapping& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<std::filesystem::path> found = Resources::Locate<TextAsset>(c.path);
        if (c.file) {
            ASSERT_TRUE(found.has_value());
            // The generic form uses forward slashes, as the table does.
            EXPECT_EQ(found->lexically_relative(kFixtures).generic_string(), c.file);
        } else {
            // The message is evaluated only when the check fails, which is when found holds a
            // value, so the dereference is valid.
            EXPECT_FALSE(found.has_value()) << *found;
        }
    }
    // Three of the cases find nothing, yet Locate logs no error. It reports a miss only through
    // its empty result.
    EXPECT_EQ(log.Errors(), 0) << log.All();
}

TEST_F(ResourcesTest, LoadReadsTheMappedFile) {
    EXPECT_EQ(TextOf("Text/both"), "from txt");
    EXPECT_EQ(TextOf("Levels/level_001_007.hide"), "hidden level");
    EXPECT_EQ(TextOf("Levels/notes.txt"), "notes as written");
}

TEST_F(ResourcesTest, RegistrationOrderDecidesNotTheAlphabet) {
    TempFolder folder;
    folder.Write("x.aa", "from aa");
    folder.Write("x.zz", "from zz");
    folder.Write("y.aa", "only aa");
    Resources::SetFolder(folder.path());
    // Both files exist for x, and the extension registered first wins.
    EXPECT_EQ(Resources::Load<Blob>("x")->bytes, "from zz");
    EXPECT_EQ(Resources::Load<Blob>("y")->bytes, "only aa");
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    // Each of these would reach a real file if it were followed.
    const std::string cases[] = {
        (kFixtures / "Text/plain").string(),
        "../fixtures/Text/plain",
        "Text/../Text/plain",
    };
    // The last case would end up inside the folder again and is still refused, so it is the parent
    // step itself that is rejected, not just the place it leads to.
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        log.Clear();
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
        EXPECT_EQ(log.Errors({"\"" + path + "\""}), 1) << log.All();
        EXPECT_FALSE(Resources::Locate<TextAsset>(path).has_value());
    }
}

TEST_F(ResourcesTest, AMissingFileIsAnErrorNamingThePathAndWhatWasTried) {
    EXPECT_EQ(Resources::Load<TextAsset>("Text/missing"), nullptr);
    // The message lists each file name that was tried, one for each of the two extensions.
    EXPECT_EQ(log.Errors({"\"Text/missing\"", "Text/missing.txt", "Text/missing.json"}), 1)
        << log.All();
}

TEST_F(ResourcesTest, AKindNobodyRegisteredIsAnError) {
    EXPECT_EQ(Resources::Load<NeverRegistered>("Text/plain"), nullptr);
    EXPECT_EQ(log.Errors({"\"Text/plain\"", "NeverRegistered", "no loader"}), 1) << log.All();
}

TEST_F(ResourcesTest, TextKeepsEveryByte) {
    TempFolder folder;
    // The length is given because a bare literal would end at the nul. The two lines take 10 bytes
    // each, the nul 1 and the rest 12, which makes 33.
    const std::string bytes = std::string("line one\r\nline two\r\n\0after a nul\n", 33);
    folder.Write("crlf.txt", bytes);
    Resources::SetFolder(folder.path());
    EXPECT_EQ(TextOf("crlf"), bytes);
}

// --- the cache ---

TEST_F(ResourcesTest, ASecondLoadIsTheSameObjectWithoutReading) {
    TempFolder folder;
    folder.Write("a.zz", "a");
    Resources::SetFolder(folder.path());
    const auto first = Resources::Load<Blob>("a");
    const auto second = Resources::Load<Blob>("a");
    // Two failed loads would also compare equal, so the first must be known to be real.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_blobLoads, 1);
}

TEST_F(ResourcesTest, TheCacheKeysByKindAsWellAsPath) {
    TempFolder folder;
    // Both files answer to the path "same", so a cache keyed by path alone would hand the blob to
    // the text request.
    folder.Write("same.zz", "blob");
    folder.Write("same.txt", "text");
    Resources::SetFolder(folder.path());
    EXPECT_EQ(Resources::Load<Blob>("same")->bytes, "blob");
    EXPECT_EQ(TextOf("same"), "text");
}

TEST_F(ResourcesTest, AFailedLoadIsNotCached) {
    TempFolder folder;
    Resources::SetFolder(folder.path());
    EXPECT_EQ(Resources::Load<Blob>("late"), nullptr);
    // Written only after the first miss. Had the null been remembered, the load below would never
    // see the file.
    folder.Write("late.zz", "here now");
    const auto loaded = Resources::Load<Blob>("late");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->bytes, "here now");
}

struct LoaderFailure {
    const char* bytes;
    const char* reason;
};

TEST_F(ResourcesTest, ALoaderFailureIsLoggedWithTheReasonAndTriedAgainNextTime) {
    const LoaderFailure cases[] = {{"bad", "the blob is bad"}, {"throw", "the blob threw"}};
    for (const LoaderFailure& c : cases) {
        SCOPED_TRACE(c.bytes);
        TempFolder folder;
        folder.Write("b.zz", c.bytes);
        Resources::SetFolder(folder.path());
        log.Clear();
        // Counts from zero for each case, since SetUp runs only once for the whole table.
        g_blobLoads = 0;
        EXPECT_EQ(Resources::Load<Blob>("b"), nullptr);
        EXPECT_EQ(Resources::Load<Blob>("b"), nullptr);
        // The loader ran for both loads, so neither the returned failure nor the exception left
        // anything in the cache.
        EXPECT_EQ(g_blobLoads, 2);
        EXPECT_EQ(log.Errors({"\"b\"", c.reason}), 2) << log.All();
    }
}

TEST_F(ResourcesTest, UnloadUnusedAssetsDropsOnlyWhatNobodyHolds) {
    TempFolder folder;
    folder.Write("kept.zz", "kept");
    folder.Write("dropped.zz", "dropped");
    Resources::SetFolder(folder.path());
    const auto kept = Resources::Load<Blob>("kept");
    // The temporary shared_ptr is gone at the end of this statement, which leaves the cache as the
    // only owner.
    std::weak_ptr<Blob> dropped = Resources::Load<Blob>("dropped");
    ASSERT_FALSE(dropped.expired());  // the cache holds it

    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Resources::Load<Blob>("kept"), kept);
    // Still the two reads from above, so "kept" came from the cache. Loading "dropped" again then
    // needs a third read.
    EXPECT_EQ(g_blobLoads, 2);
    EXPECT_NE(Resources::Load<Blob>("dropped"), nullptr);
    EXPECT_EQ(g_blobLoads, 3);
}

TEST_F(ResourcesTest, AnotherFolderForgetsTheCache) {
    TempFolder first;
    TempFolder second;
    first.Write("a.zz", "first");
    second.Write("a.zz", "second");
    Resources::SetFolder(first.path());
    EXPECT_EQ(Resources::Load<Blob>("a")->bytes, "first");
    // Both folders have a file for "a", so an entry that survived the switch would return "first"
    // again.
    Resources::SetFolder(second.path());
    EXPECT_EQ(Resources::Load<Blob>("a")->bytes, "second");
}

// --- the folder ---

class EnvironmentVariable {
public:
    explicit EnvironmentVariable(const char* name) : name_(name) {
        // The value is copied, as the text getenv points to may change with the next setenv. A
        // variable that was not set leaves saved_ without a value, and the destructor then unsets
        // it.
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~EnvironmentVariable() {
        if (saved_) {
            // The 1 makes setenv overwrite the value that the test left behind.
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would put the saved value back a second time, at a moment of its own.
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object. A string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(ResourcesFolder, DefaultIsTheEnvironmentsFolderElseBesideTheProgram) {
    // Declared before the variable is touched, so the old value returns however the test ends.
    const EnvironmentVariable restore("CRUMBLE_RESOURCES");
    setenv("CRUMBLE_RESOURCES", "/somewhere/res", 1);
    EXPECT_EQ(Resources::DefaultFolder(), std::filesystem::path("/somewhere/res"));
    unsetenv("CRUMBLE_RESOURCES");
    // On Linux this link leads to the running executable, which gives the program's folder
    // whatever the working directory is.
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Resources::DefaultFolder(), program.parent_path() / "resources");
}

TEST(ResourcesFolder, TheAppTakesTheFolderFromItsSettings) {
    TempFolder folder;
    folder.Write("hello.txt", "hello");
    Settings settings = App::HeadlessSettings();
    settings.resourcesDir = folder.path().string();
    // The settings have to be complete here, because the folder is checked right after
    // construction with no call in between.
    const App app(settings);
    EXPECT_EQ(Resources::folder(), folder.path());
    const auto text = Resources::Load<TextAsset>("hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
}

TEST(ResourcesFolder, WithoutASettingTheAppUsesTheDefault) {
    // Sets another folder first, so an App that left the folder as it was would be noticed.
    Resources::SetFolder(kFixtures);
    const App app;
    EXPECT_EQ(Resources::folder(), Resources::DefaultFolder());
}

}  // namespace
}  // namespace crumble
