/*
 * Finds the player's data folder and carries out reads, writes, renames and deletions in it. Paths
 * first go through Resolve, which anchors relative ones at the data folder; the operations that
 * delete or clean up by path then follow symlinks and compare the real locations before touching
 * anything. Writing is handed to AtomicFile, whose leftovers are cleared here by the same naming
 * rule. Failures of the system calls become error values, mostly passed through Logged on their
 * way out.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileDescriptor.h"
#include "platform/sys/DateTime.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Absolute, without "." and ".." parts and without a trailing separator.
fs::path Normal(const fs::path& path) {
    // If the working directory cannot be read, the path is only tidied and may stay relative.
    std::error_code error;
    fs::path result = fs::absolute(path, error).lexically_normal();
    if (error) result = path.lexically_normal();
    // Normalising "/a/b/../c/" gives "/a/c/", which has no file name; its parent is "/a/c". The
    // second test keeps the root "/" as it is.
    if (!result.has_filename() && result.has_relative_path()) result = result.parent_path();
    return result;
}

// Compares whole parts, not characters, so "/data2/x" is not inside "/data". Equal paths give
// false, since nothing of the path is left over. Both must already be normalised: a trailing
// separator would count as an extra empty part.
bool IsStrictlyInside(const fs::path& path, const fs::path& folder) {
    auto inner = path.begin();
    for (const fs::path& part : folder) {
        if (inner == path.end() || *inner != part) return false;
        ++inner;
    }
    return inner != path.end();
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    // The entry's strings live in this buffer, so pw_dir is copied into the returned path before
    // the buffer goes.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, and then leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    // An empty path tells PlatformDataFolder to fall back to the working directory.
    return {};
}

Files::Reading ReadAll(const fs::path& path) {
    const auto failure = [&path](int error) {
        // Only a refusal of permission sets the flag, whether it came from open or from read.
        return Files::Reading{
            Result<std::string>::Failure("cannot read " + Quoted(path) + ": " + Reason(error)),
            error == EACCES || error == EPERM};
    };
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return failure(errno);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        // End of file. The flag keeps its default, false, and an empty file gives an empty text,
        // not an error.
        if (count == 0) return {std::move(text)};
        if (count < 0) {
            if (errno == EINTR) continue;
            return failure(errno);
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

// Passes a Status or a Result through unchanged and logs it only when it holds an error, so it can
// wrap a return expression.
template <class T>
T Logged(T result) {
    if (!result) Log::Error(result.error());
    return result;
}

}  // namespace

// Made absolute once, here, so a later change of working directory does not move the data folder.
Files::Files(const Path& dataFolder) : dataFolder_(Normal(dataFolder)) {}

Files::Path Files::PlatformDataFolder(const Settings& settings) {
    // The folder given is used as it stands, with no "crumble" added below it.
    if (!settings.dataDir.empty()) return Normal(settings.dataDir);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        // The XDG rules ignore a relative value.
        if (const fs::path base(xdg); base.is_absolute()) return Normal(base / "crumble");
    }
    const fs::path home = HomeFolder();
    if (home.empty()) {
        Log::Warning("no home folder is known; keeping the player's data in ./crumble-data");
        return Normal("crumble-data");
    }
    return Normal(home / ".local" / "share" / "crumble");
}

Files::Path Files::Resolve(const Path& path) const {
    return path.is_absolute() ? path : dataFolder_ / path;
}

// An error while looking, such as a parent that may not be searched, counts as no file.
bool Files::FileExists(const Path& path) const {
    std::error_code error;
    return fs::is_regular_file(Resolve(path), error);
}

bool Files::DirectoryExists(const Path& path) const {
    std::error_code error;
    return fs::is_directory(Resolve(path), error);
}

Status Files::CreateDirectory(const Path& path) const {
    const fs::path folder = Normal(Resolve(path));
    const auto failure = [&folder](const std::string& why) {
        return Logged(Status::Failure("cannot create the folder " + Quoted(folder) + ": " + why));
    };
    std::vector<fs::path> missing;
    std::error_code error;
    // Climbs from the wanted folder to the nearest ancestor that exists, noting the gaps deepest
    // first. A dangling symlink counts as existing, so it is not collected; the check at the end
    // rejects it.
    for (fs::path at = folder; !fs::exists(fs::symlink_status(at, error)); at = at.parent_path()) {
        missing.push_back(at);
        // The root is its own parent, so without this the climb could go on for ever.
        if (at == at.parent_path()) break;
    }
    // Backwards, so parents come first: with only /a present, /a/b/c is made as b, then c. A
    // folder that has appeared meanwhile (EEXIST) is accepted and its mode left alone.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) == 0) {
            // mkdir's mode passes through the umask; the folder is the player's alone.
            if (::chmod(it->c_str(), 0700) != 0) return failure(Reason(errno));
        } else if (errno != EEXIST) {
            return failure(Reason(errno));
        }
    }
    // Catches a plain file or a dangling link standing where the folder should be.
    if (!fs::is_directory(folder, error)) return failure("something else is in its place");
    return {};
}

Result<std::string> Files::ReadText(const Path& path) const {
    return Logged(ReadAll(Resolve(path)).text);
}

// Leaves logging to the caller, who can first look at the denied flag.
Files::Reading Files::Read(const Path& path) const {
    return ReadAll(Resolve(path));
}

Status Files::WriteText(const Path& path, std::string_view text) const {
    return Logged(AtomicFile::Write(Resolve(path), text));
}

Status Files::Delete(const Path& path) const {
    const fs::path asked = Resolve(path);
    std::error_code error;
    // Follows symlinks in the part of the path that exists and tidies the rest, so a link that
    // leads out of the data folder is judged by where it leads.
    const fs::path real = Normal(fs::weakly_canonical(asked, error));
    if (error) return Refuse(asked, "it cannot be resolved: " + error.message());
    // The data folder is resolved too; if it were itself reached through a link, its real contents
    // would otherwise seem to lie outside it.
    const fs::path folder = Normal(fs::weakly_canonical(dataFolder_, error));
    if (error) return Refuse(asked, "the data folder cannot be resolved: " + error.message());
    if (!IsStrictlyInside(real, folder)) {
        return Refuse(asked, real == folder
                                 ? "it is the data folder itself"
                                 : "it lies outside the data folder " + Quoted(dataFolder_));
    }
    // Removes the resolved path, the one just tested. For a missing path remove_all reports no
    // error, so the result is success.
    fs::remove_all(real, error);
    if (error) {
        return Logged(Status::Failure("cannot delete " + Quoted(real) + ": " + error.message()));
    }
    return {};
}

Status Files::DeleteDataFolderContents() const {
    std::error_code error;
    if (!fs::exists(dataFolder_, error)) return {};
    // remove_all takes a symlink away without following it, so nothing outside goes.
    for (fs::directory_iterator it(dataFolder_, error), end; !error && it != end;
         it.increment(error)) {
        // Stops at the first entry that cannot be deleted; those removed before it stay removed.
        fs::remove_all(it->path(), error);
        if (error) {
            return Logged(
                Status::Failure("cannot delete " + Quoted(it->path()) + ": " + error.message()));
        }
    }
    // The loop also ends when the folder cannot be opened or read further, which must not pass for
    // having reached the end.
    if (error) {
        return Logged(Status::Failure("cannot empty the data folder " + Quoted(dataFolder_) + ": " +
                                      error.message()));
    }
    return {};
}

Result<Files::Path> Files::MoveAside(const Path& path, std::string_view newName) const {
    const fs::path from = Resolve(path);
    const auto failure = [&from](const std::string& why) {
        return Logged(Result<Path>::Failure("cannot move " + Quoted(from) + " aside: " + why));
    };
    // A slash would move the file to another folder, and a NUL would cut the name short in
    // rename(). The explicit length 2 keeps that NUL in the searched set.
    if (newName.empty() || newName == "." || newName == ".." ||
        newName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        return failure(Log::Quote(newName) + " is not a plain file name");
    }
    const fs::path to = from.parent_path() / fs::path(newName);
    std::error_code error;
    // rename() would silently replace an existing file, hence the test. A dangling link also
    // counts as taken.
    if (fs::exists(fs::symlink_status(to, error))) {
        return failure(Quoted(to) + " is already there");
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return failure(Reason(errno));
    return to;
}

Result<Files::Path> Files::KeepAside(const Path& path) const {
    const fs::path from = Resolve(path);
    // The fixed date-time text with its space and colons made file-name friendly.
    std::string stamp = DateTime::Now().ToString();
    std::replace(stamp.begin(), stamp.end(), ' ', '_');
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    const std::string base = from.filename().string() + ".bad-" + stamp;
    std::string name = base;
    std::error_code error;
    // The first try has no number, so the second file with the same stamp ends in "-2".
    for (int n = 2; fs::exists(fs::symlink_status(from.parent_path() / name, error)); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return MoveAside(from, name);
}

int Files::RemoveStaleTemporaries(const Path& path) const {
    const fs::path target = Normal(Resolve(path));
    // Only where the game keeps its own files: links are followed before the test.
    std::error_code resolving;
    // Unlike in Delete, the data folder itself is allowed here, since files may sit directly in
    // it.
    const fs::path folder = Normal(fs::weakly_canonical(target.parent_path(), resolving));
    const fs::path data = Normal(fs::weakly_canonical(dataFolder_, resolving));
    if (resolving || (folder != data && !IsStrictlyInside(folder, data))) return 0;
    int removed = 0;
    std::error_code error;
    // Goes by name and type alone, so it must not run while the same file is being written: that
    // write's temporary would match as well.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!AtomicFile::IsTemporaryOf(name, target)) continue;
        std::error_code kind;
        // Looks at the entry itself, so a symlink or folder bearing such a name is left.
        if (!fs::is_regular_file(it->symlink_status(kind))) continue;
        // One file that cannot be removed is logged and skipped, and the rest are still tried.
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        } else {
            Log::Warning("cannot remove the stale temporary file ", Quoted(it->path()), ": ",
                         Reason(errno));
        }
    }
    if (removed > 0) {
        Log::Info("removed ", removed, " temporary file(s) an interrupted write of ",
                  Quoted(target), " left behind");
    }
    return removed;
}

Status Files::Refuse(const Path& path, const std::string& why) const {
    return Logged(Status::Failure("refused to delete " + Quoted(path) + ": " + why));
}

}  // namespace crumble
