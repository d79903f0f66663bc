/*
 * Reads the preference file into a map once, at construction, answers every read from that map and
 * writes the whole file again after a change. The setters and DeleteKey hand Change a small edit
 * that reports whether it altered the map; Change then raises unsaved_ and calls Save, which
 * lowers it only after a successful write. Once onDisk_ is false the file is left alone and the
 * map alone carries the values. Live stores are linked through previous_, with g_current pointing
 * at the newest.
 */
#include "platform/storage/Prefs.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonDocument.h"
#include "platform/sys/DateTime.h"

namespace crumble {
namespace {

using Json = nlohmann::json;

// Not owned: the constructor that takes a Files sets it and the destructor steps it back.
Prefs* g_current = nullptr;
// Reported once each time the game runs without a store, not on every call.
bool g_standInReported = false;

// The JSON writer refuses text that is not UTF-8; catching it here keeps such a value out of
// the store, where it would block every later save.
bool IsUtf8(std::string_view text) {
    // dump() throws on bytes that are not UTF-8, so a trial write of the text alone gives the
    // answer; its output is dropped.
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// The value must be a JSON integer. The parser keeps numbers without a minus sign as unsigned
// 64-bit, and they are compared that way: 18446744073709551615 read as a signed number would come
// out as -1 and pass. 2147483647 fits, 2147483648 does not, and -2147483648 fits by the signed
// path.
bool FitsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// Load asks only after refusing a value, so a whole number that arrives here is one FitsInt turned
// down.
std::string Described(const Json& value) {
    if (value.is_number_integer()) return "a whole number too large for an int";
    return JsonDocument::KindOf(value);
}

}  // namespace

Prefs::Prefs(const Files& files) : files_(files), previous_(g_current) {
    g_current = this;
    g_standInReported = false;
    Load();
}

// Does not register in g_current, so Instance() still prefers a real store as soon as there is
// one, and does not load.
Prefs::Prefs(MemoryOnly) : files_(Files::Path()), onDisk_(false) {}

Prefs::~Prefs() {
    // Stores must end newest first: previous_ is a plain pointer that nothing updates if the older
    // store goes before this one.
    if (g_current == this) g_current = previous_;
}

Prefs& Prefs::Instance() {
    if (g_current) return *g_current;
    // A function-local static: built on first need, and what is set in it lasts until the program
    // ends.
    static Prefs standIn{MemoryOnly{}};
    if (!g_standInReported) {
        Log::Error("prefs: no preference store was set up; keeping preferences in memory only");
        g_standInReported = true;
    }
    return standIn;
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    const Value* value = Find(key);
    if (value == nullptr) return fallback;
    // Nothing is converted: the text "7" gives the fallback and stays stored as it is.
    if (const int* number = std::get_if<int>(value)) return *number;
    Log::Warning("prefs: key '", key, "' holds a text, not a whole number");
    return fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = Find(key);
    if (value == nullptr) return std::string(fallback);
    if (const std::string* text = std::get_if<std::string>(value)) return *text;
    Log::Warning("prefs: key '", key, "' holds a whole number, not a text");
    return std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

Status Prefs::SetInt(std::string_view key, int value) {
    return Change(key, [&] {
        const Value* old = Find(key);
        // The variants compare by type as well as content, so the number 5 replaces the text "5".
        // Returning false for an equal value leaves unsaved_ as it was.
        if (old != nullptr && *old == Value(value)) return false;
        values_.insert_or_assign(std::string(key), value);
        return true;
    });
}

Status Prefs::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(value)) {
        const std::string error =
            "prefs: the text for key '" + std::string(key) + "' is not UTF-8; it was not stored";
        Log::Error(error);
        return Status::Failure(error);
    }
    return Change(key, [&] {
        const Value* old = Find(key);
        if (old != nullptr && *old == Value(std::string(value))) return false;
        values_.insert_or_assign(std::string(key), std::string(value));
        return true;
    });
}

Status Prefs::DeleteKey(std::string_view key) {
    return Change(key, [&] {
        const auto it = values_.find(key);
        if (it == values_.end()) return false;
        values_.erase(it);
        return true;
    });
}

Status Prefs::DeleteAll() {
    values_.clear();
    // With the map empty and the file about to go, nothing is left to write.
    unsaved_ = false;
    if (!onDisk_) return {};
    return files_.Delete(kFileName);
}

Status Prefs::Save() {
    // This test comes before the one on onDisk_, so a memory-only store with no changes reports
    // success and one with changes reports failure.
    if (!unsaved_) return {};
    if (!onDisk_) return Status::Failure("prefs: kept in memory only; nothing is written");
    Json json = Json::object();
    for (const auto& [key, value] : values_) {
        // The capture gives the structured binding a name of its own, as not every compiler lets a
        // lambda capture one directly. visit writes an int as a number and a text as a string, so
        // Load gets the same type back.
        std::visit([&json, &key = key](const auto& v) { json[key] = v; }, value);
    }
    Status status = files_.CreateDirectory(files_.dataFolder());
    if (status) status = AtomicFile::Write(path(), json.dump(2) + "\n");
    if (status) unsaved_ = false;
    ReportWrite(status);
    return status;
}

// A full or read-only disk fails every change the same way: the player is told once, and
// once more when the preferences can be written again.
void Prefs::ReportWrite(const Status& status) {
    // Failure, failure, success, success logs an error, nothing, an info line, nothing.
    if (!status && !writeFailing_) {
        Log::Error("prefs: ", status.error(),
                   "; the preferences are kept in memory and every change tries again");
    } else if (status && writeFailing_) {
        Log::Info("prefs: '", path().string(), "' saved again");
    }
    writeFailing_ = !status;
}

void Prefs::Load() {
    files_.RemoveStaleTemporaries(kFileName);
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is missing still counts as a
    // file and goes on to Read. No file at all is a normal first run: the store is empty and may
    // write.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path(), error))) return;
    const Files::Reading reading = files_.Read(kFileName);
    if (reading.denied) {
        // Not damaged, only out of reach: it stays as it is and nothing overwrites it.
        onDisk_ = false;
        Log::Error("prefs: ", reading.text.error(),
                   "; it is left as it is and preferences stay in memory only this run");
        return;
    }
    if (!reading.text) return KeepAside(reading.text.error());
    const Result<Json> json = JsonDocument::Parse(*reading.text);
    if (!json) return KeepAside(json.error());
    if (!json->is_object()) {
        return KeepAside("it holds a JSON " + std::string(json->type_name()) + ", not an object");
    }
    for (const auto& [key, value] : json->items()) {
        if (value.is_number_integer() && FitsInt(value)) {
            values_.emplace(key, value.get<int>());
        } else if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else {
            // One bad entry refuses the whole file, and the entries taken before it are dropped
            // again. 7.5, true and null are all bad entries.
            values_.clear();
            return KeepAside("key " + Log::Quote(key) + " holds " + Described(value) +
                             ", not a whole number or a text");
        }
    }
}

// When the file has been put aside onDisk_ stays true and the next change writes a new one; when
// it has not, onDisk_ goes false so that the only copy is not overwritten.
void Prefs::KeepAside(const std::string& problem) {
    const Result<Files::Path> kept = files_.KeepAside(kFileName);
    if (!kept) {
        onDisk_ = false;
        Log::Error("prefs: '", path().string(), "' is unreadable (", problem,
                   ") and could not be kept aside; preferences stay in memory only this run");
        return;
    }
    Log::Error("prefs: '", path().string(), "' is unreadable (", problem, "); kept as '",
               kept->string(), "', starting with an empty store");
}

Status Prefs::Change(std::string_view key, const std::function<bool()>& apply) {
    if (!IsUtf8(key)) {
        const std::string error = "prefs: a key is not UTF-8; nothing was changed";
        Log::Error(error);
        return Status::Failure(error);
    }
    // Save runs even when apply altered nothing, because an earlier failed write may still be
    // waiting.
    if (apply()) unsaved_ = true;
    return Save();
}

// The pointer leads into the map and ends with its entry, so callers copy the value out at once.
// The map's std::less<> lets find take the view without building a string.
const Prefs::Value* Prefs::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace crumble
