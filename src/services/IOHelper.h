#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace crumble {

// The save file's steps, outermost first: the file holds one Base64 text, which decodes to the
// AES-256 (ECB, PKCS#7) encryption of the record's compact JSON. SetData and GetData run the
// whole chain; the other steps stand alone for tests and tools. A record type takes part
// through its ToJson() and static FromJson(text).
//
// Unlike the plain steps, the key is passed in: it is a setting of the player-data service,
// and nothing here keeps or logs it.
class IOHelper {
public:
    using Path = std::filesystem::path;

    // Why GetData gave no record. A file that is missing or that the game may not read is not
    // damaged; only a damaged one is worth keeping aside.
    enum class Fault { None, Missing, Denied, Damaged };
    template <class Record>
    struct Data {
        Result<Record> record;
        Fault fault = Fault::None;
    };

    // Serialises and encrypts the record and replaces the file with the text, no line end
    // after it, atomically (a crash leaves the old file or the new one, never a torn one).
    // The folder must exist. Not logged: a full disk fails every save alike, and the caller
    // decides how often to say so.
    template <class Record>
    static Status SetData(const Path& fileName, const Record& record, std::string_view key) {
        const Result<std::string> text = RijndaelEncrypt(SerializeObject(record), key);
        if (!text) return NotEncrypted(fileName, text.error());
        return WriteSaveText(fileName, *text);
    }
    // The whole file, decrypted and read into a record. Line ends after the text (an editor
    // adds them) are tolerated. Not logged: the caller decides what a fault means.
    template <class Record>
    static Data<Record> GetData(const Path& fileName, std::string_view key) {
        const Data<std::string> text = ReadSaveText(fileName);
        if (!text.record) return {Result<Record>::Failure(text.record.error()), text.fault};
        const Result<std::string> json = RijndaelDecrypt(*text.record, key);
        if (!json) return {Result<Record>::Failure(json.error()), Fault::Damaged};
        Result<Record> record = DeserializeObject<Record>(*json);
        const Fault fault = record ? Fault::None : Fault::Damaged;
        return {std::move(record), fault};
    }

    template <class Record>
    static std::string SerializeObject(const Record& record) {
        return record.ToJson();
    }
    template <class Record>
    static Result<Record> DeserializeObject(std::string_view text) {
        return Record::FromJson(text);
    }

    // Base64 of the AES-256-ECB encryption of `text` under the 32-byte `key`.
    static Result<std::string> RijndaelEncrypt(std::string_view text, std::string_view key);
    // The reverse; an empty text, bad Base64 or a wrong key is an error value.
    static Result<std::string> RijndaelDecrypt(std::string_view text, std::string_view key);

    static bool IsFileExists(const Path& path);
    static bool IsDirectoryExists(const Path& path);
    // Creates or replaces the file with exactly `content` (no line end added), atomically.
    static Status CreateFile(const Path& path, std::string_view content);
    // Creates the folder (and its parents) when missing, private to the player.
    static Status CreateDirectory(const Path& path);

private:
    static Data<std::string> ReadSaveText(const Path& fileName);
    static Status WriteSaveText(const Path& fileName, std::string_view text);
    static Status NotEncrypted(const Path& fileName, const std::string& why);
};

}  // namespace crumble
