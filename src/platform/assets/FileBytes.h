#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Result.h"

namespace crumble {

// The whole file as it is on disk. Loaders read through this so a missing or
// unreadable file is reported the same way for every kind.
Result<std::string> ReadFileBytes(const std::filesystem::path& file);

}  // namespace crumble
