/*
 * Carries a record's text to an encrypted save file and back, and offers a few plain file
 * operations beside that. On the way out the text is encrypted, then Base64-encoded, then swapped
 * in for the old file. On the way back the file is checked, read, trimmed of trailing line ends,
 * decoded and decrypted, and the first step that fails ends the chain with an error value. Nothing
 * is remembered between calls.
 */
#include "services/IOHelper.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/crypto/Aes256Ecb.h"
#include "platform/crypto/Base64.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Files.h"

namespace crumble {
namespace {

namespace fs = std::filesystem;

// The file operations of the folder a path lies in; the paths here are taken as given.
Files FolderOf(const fs::path& path) {
    // A bare file name has an empty parent path, so the current directory stands in for it.
    return Files(path.has_parent_path() ? path.parent_path() : fs::path("."));
}

// Trims the end only, so "abc\r\n\n" becomes "abc". The result is a view into the caller's text
// and must not outlive it.
std::string_view WithoutLineEnds(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

Result<std::string> IOHelper::RijndaelEncrypt(std::string_view text, std::string_view key) {
    const Result<std::string> cipher = Aes256Ecb::Encrypt(text, key);
    if (!cipher) return Result<std::string>::Failure(cipher.error());
    return Base64::Encode(*cipher);
}

Result<std::string> IOHelper::RijndaelDecrypt(std::string_view text, std::string_view key) {
    if (text.empty()) return Result<std::string>::Failure("it is empty");
    const Result<std::string> cipher = Base64::Decode(text);
    if (!cipher) return Result<std::string>::Failure("it is not Base64 (" + cipher.error() + ")");
    const Result<std::string> plain = Aes256Ecb::Decrypt(*cipher, key);
    if (!plain) {
        return Result<std::string>::Failure("it does not decrypt with the save key (" +
                                            plain.error() + ")");
    }
    return plain;
}

bool IOHelper::IsFileExists(const Path& path) {
    // The error_code overload makes a failed query answer false instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IOHelper::IsDirectoryExists(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

Status IOHelper::CreateFile(const Path& path, std::string_view content) {
    return FolderOf(path).WriteText(path, content);
}

Status IOHelper::CreateDirectory(const Path& path) {
    return FolderOf(path).CreateDirectory(path);
}

Status IOHelper::WriteSaveText(const Path& fileName, std::string_view text) {
    return AtomicFile::Write(fileName, text);
}

Status IOHelper::NotEncrypted(const Path& fileName, const std::string& why) {
    return Status::Failure("'" + fileName.string() +
                           "' is not written: the record cannot be encrypted (" + why + ")");
}

IOHelper::Data<std::string> IOHelper::ReadSaveText(const Path& fileName) {
    using Text = Result<std::string>;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // here; the next check does follow it and reports Damaged, not Missing.
    const fs::file_status status = fs::symlink_status(fileName, error);
    if (!fs::exists(status))
        return {Text::Failure("it is missing from its folder"), Fault::Missing};
    if (!fs::is_regular_file(fs::status(fileName, error))) {
        return {Text::Failure("it is not a file"), Fault::Damaged};
    }
    const Files::Reading reading = FolderOf(fileName).Read(fileName);
    if (!reading.text) {
        return {reading.text, reading.denied ? Fault::Denied : Fault::Damaged};
    }
    // The trimmed view points into `reading`, which ends with this call, so the text is copied
    // out. The fault left unnamed keeps its default, None.
    return {std::string(WithoutLineEnds(*reading.text))};
}

}  // namespace crumble
