#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Result.h"
#include "platform/storage/Files.h"

namespace crumble {

// The key-value preference store: whole numbers and texts under text keys, kept as JSON in
// "prefs.json" in the data folder. Every change is written at once (atomically), so a crash
// loses nothing that was set before it. A file that cannot be read is kept aside as
// "prefs.json.bad-<date-time>", the problem is logged, and the store starts empty.
//
// The newest live store is the one `Instance()` finds; destroying it brings back the one
// before, so tests can open a store on a folder of their own.
class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    explicit Prefs(const Files& files);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The store of the running game. Without one, a store that keeps nothing on disk stands
    // in (and that is logged), so a missing set-up never crashes the game.
    static Prefs& Instance();

    // The default comes back when the key is missing or holds a text.
    int GetInt(std::string_view key, int fallback = 0) const;
    // The default comes back when the key is missing or holds a number.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    // Each change is saved before it returns; a failed save is returned, the value is kept
    // in memory and the next change or Save() tries again. The first failure of a run of
    // failures is logged, and so is the first success after it.
    Status SetInt(std::string_view key, int value);
    Status SetString(std::string_view key, std::string_view value);
    Status DeleteKey(std::string_view key);
    // Forgets every key and deletes the file.
    Status DeleteAll();
    // Writes whatever an earlier failed save left unwritten.
    Status Save();

    std::filesystem::path path() const { return files_.Resolve(kFileName); }

private:
    using Value = std::variant<int, std::string>;
    struct MemoryOnly {};
    explicit Prefs(MemoryOnly);

    void Load();
    void KeepAside(const std::string& problem);
    Status Change(std::string_view key, const std::function<bool()>& apply);
    void ReportWrite(const Status& status);
    const Value* Find(std::string_view key) const;

    Files files_;
    bool onDisk_ = true;         // false: the file is not to be touched (no store, or kept bad)
    bool unsaved_ = false;       // memory holds changes the file lacks
    bool writeFailing_ = false;  // the last write failed, and that was said
    std::map<std::string, Value, std::less<>> values_;
    Prefs* previous_ = nullptr;
};

}  // namespace crumble
