/*
 * Replaces a file's contents through a temporary sibling, and recognises such siblings by name.
 * The write runs in a fixed order: create, fill, fsync, close, rename, then sync the folder. A
 * failure before the rename completes returns early, and the TempFile destructor then unlinks the
 * temporary. Making and recognising names share one prefix function, so cleanup elsewhere can find
 * what an interrupted write left.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/FileDescriptor.h"

namespace crumble {
namespace {

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

Status Failure(const std::filesystem::path& target, const char* step, int error) {
    return Status::Failure("cannot write '" + target.string() + "': " + step + ": " +
                           Reason(error));
}

// Writes every byte, riding over interrupted and short writes. 0 or the errno.
int WriteAll(int fd, std::string_view text) {
    // A text over 1 GiB goes out in several calls; 2.5 GiB takes at least three.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), std::min(text.size(), kPiece));
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A short write keeps the rest for the next round: 60 bytes taken of 100 leave 40.
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

// Flushes the folder's entry list, so a completed rename survives a power cut.
void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Only a warning, because the new file is already in place by now.
    if (!fd.valid() || ::fsync(fd.get()) != 0) {
        Log::Warning("wrote '", target.string(),
                     "' but could not flush its folder: ", Reason(errno));
    }
}

// The temporary file's name before mkostemp fills in the last six characters.
constexpr std::string_view kTempSuffix = ".tmp-";
// Must equal the number of X's in TempFile's template, or IsTemporaryOf stops matching.
constexpr std::size_t kTempUniqueLength = 6;

std::string TempPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + std::string(kTempSuffix);
}

// The temporary file, removed again unless it has been renamed into place.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& target)
        : path_((target.parent_path() / (TempPrefix(target) + "XXXXXX")).string()) {
        // mkostemp overwrites the X's inside path_, which then holds the real name. The file
        // starts with mode 0600, and the target takes that mode over with the rename.
        fd_ = FileDescriptor(::mkostemp(path_.data(), O_CLOEXEC));
        if (!fd_.valid()) path_.clear();
    }
    ~TempFile() {
        fd_.Close();
        // An empty path_ means there is nothing to remove: creation failed, or Committed() was
        // called.
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool valid() const { return fd_.valid(); }
    int fd() const { return fd_.get(); }
    int Close() { return fd_.Close(); }
    const std::string& path() const { return path_; }
    void Committed() { path_.clear(); }

private:
    std::string path_;
    FileDescriptor fd_;
};

}  // namespace

bool AtomicFile::IsTemporaryOf(std::string_view name, const std::filesystem::path& target) {
    const std::string prefix = TempPrefix(target);
    // The length test comes first, so exactly six characters remain after the prefix. For
    // "GameData.sav" the prefix has 18 characters and a match has 24.
    if (!target.has_filename() || name.size() != prefix.size() + kTempUniqueLength ||
        !name.starts_with(prefix)) {
        return false;
    }
    const std::string_view unique = name.substr(prefix.size());
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

Status AtomicFile::Write(const std::filesystem::path& target, std::string_view text) {
    if (!target.has_filename()) {
        return Status::Failure("cannot write '" + target.string() + "': it names no file");
    }
    TempFile temp(target);
    if (!temp.valid()) return Failure(target, "creating a temporary file", errno);
    if (const int error = WriteAll(temp.fd(), text)) return Failure(target, "writing", error);
    // Flushed before the rename; otherwise a power cut could leave the new name on a file whose
    // bytes never reached the disk.
    if (::fsync(temp.fd()) != 0) return Failure(target, "flushing", errno);
    // Closed by hand rather than by the destructor, so a late write error is still seen while the
    // old file stands.
    if (const int error = temp.Close()) return Failure(target, "closing", error);
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        return Failure(target, "replacing the old file", errno);
    }
    temp.Committed();
    // A bare file name has an empty parent path, which open() would reject, so "." stands for it.
    SyncFolder(target.has_parent_path() ? target.parent_path() : ".", target);
    return {};
}

}  // namespace crumble
