#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ArtFixture.h"
#include "platform/assets/FileBytes.h"
#include "support/TempFolder.h"
#include "tools/artgen/ArtCatalog.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;
using test::kShipped;

std::set<std::string> FilesBelow(const fs::path& root, const fs::path& folder) {
    std::set<std::string> files;
    if (!fs::is_directory(root / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).generic_string());
    }
    return files;
}

// What the generator writes into an empty folder is, byte for byte, what is
// committed; a picture edited by hand or left stale shows here.
TEST(CommittedArt, IsWhatTheGeneratorWrites) {
    const test::TempFolder folder;
    ASSERT_TRUE(art::WriteCatalog(folder.path()).ok());
    const std::set<std::string> written = FilesBelow(folder.path(), "");
    ASSERT_EQ(written.size(), art::Catalog().size()) << "two files share a path";
    for (const std::string& file : written) {
        SCOPED_TRACE(file);
        const Result<std::string> committed = ReadFileBytes(kShipped / file);
        ASSERT_TRUE(committed.ok()) << committed.error();
        EXPECT_TRUE(committed.value() == test::ReadFile(folder.path() / file))
            << "differs from what artgen writes; run: artgen resources";
    }
}

// The folders that hold only generated art hold nothing else: a renamed
// picture's old file, or one drawn by hand, would be shipped unnoticed.
TEST(CommittedArt, GeneratedFoldersHoldNothingElse) {
    const test::TempFolder folder;
    ASSERT_TRUE(art::WriteCatalog(folder.path()).ok());
    for (const std::string& generated : art::GeneratedFolders()) {
        SCOPED_TRACE(generated);
        EXPECT_EQ(FilesBelow(kShipped, generated), FilesBelow(folder.path(), generated));
    }
}

}  // namespace
}  // namespace crumble
