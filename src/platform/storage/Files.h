#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/sys/Settings.h"

namespace crumble {

// The player's data folder and the few file operations the game needs in it. A relative path
// is taken inside the data folder, an absolute one as it stands. Every failure comes back as
// an error value that names the path, and is logged.
class Files {
public:
    using Path = std::filesystem::path;

    // Tests point this at a folder of their own.
    explicit Files(const Path& dataFolder);

    // --data-dir when given, else $XDG_DATA_HOME/crumble, else ~/.local/share/crumble.
    static Path PlatformDataFolder(const Settings& settings);

    const Path& dataFolder() const { return dataFolder_; }
    Path Resolve(const Path& path) const;

    bool FileExists(const Path& path) const;
    bool DirectoryExists(const Path& path) const;
    // Creates the folder and any missing parents; fine when it is already there. Every folder
    // it makes is private to the player (0700), whatever the umask: the save and the
    // preferences are nobody else's business.
    Status CreateDirectory(const Path& path) const;

    // The whole file, byte for byte.
    Result<std::string> ReadText(const Path& path) const;
    // The same, not logged, telling a file the game is not allowed to read (which is not
    // damaged, so it must be left alone) from one that failed otherwise.
    struct Reading {
        Result<std::string> text;
        bool denied = false;
    };
    Reading Read(const Path& path) const;
    // Replaces the whole file atomically (see AtomicFile); the folder must exist.
    Status WriteText(const Path& path, std::string_view text) const;

    // Deletes a file or a folder with everything in it. Refused, with nothing deleted, unless
    // the path lies strictly inside the data folder once "..", and symlinks are resolved; the
    // data folder itself is refused too. A path that does not exist is nothing to do.
    Status Delete(const Path& path) const;
    // Empties the data folder and keeps the folder.
    Status DeleteDataFolderContents() const;

    // Renames a file to `newName` in its own folder, keeping an unreadable file for a later
    // look instead of overwriting it. Never replaces an existing file. Returns the new path.
    Result<Path> MoveAside(const Path& path, std::string_view newName) const;
    // Keeps an unreadable file for a later look: moves it aside as
    // "<name>.bad-<date-time>" ("GameData.sav.bad-2026-03-01_10-00-00"), with
    // -2, -3, ... when that name is taken. Returns the new path.
    Result<Path> KeepAside(const Path& path) const;

    // Removes the temporary files that a write of `path` left behind when the program was
    // killed in the middle of it: only files named exactly as AtomicFile names them for this
    // file, only in its folder, and only when that folder lies in the data folder. Returns how
    // many went.
    int RemoveStaleTemporaries(const Path& path) const;

private:
    Status Refuse(const Path& path, const std::string& why) const;

    Path dataFolder_;  // absolute and normalised
};

}  // namespace crumble
