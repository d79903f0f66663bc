#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/Result.h"

namespace crumble {

// Whole-file replacement that a crash cannot tear: the text goes to a temporary file in the
// same folder, is flushed to the disk, and is renamed over the old file; then the folder itself
// is flushed so the rename lasts. When any step fails the old file is left whole and the
// temporary file is removed.
class AtomicFile {
public:
    static Status Write(const std::filesystem::path& target, std::string_view text);

    // Whether `name` is one of the temporary files Write makes for `target` in its folder:
    // "." + the file's name + ".tmp-" + six letters or digits, exactly.
    static bool IsTemporaryOf(std::string_view name, const std::filesystem::path& target);
};

}  // namespace crumble
