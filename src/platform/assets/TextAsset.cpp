/*
 * Reads a whole file into a shared text object, and hands a failed read's error on instead of an
 * asset.
 */
#include "platform/assets/TextAsset.h"

#include "platform/assets/FileBytes.h"

namespace crumble {

Result<std::shared_ptr<TextAsset>> TextAsset::Load(const std::filesystem::path& file) {
    Result<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return Result<std::shared_ptr<TextAsset>>::Failure(bytes.error());
    return std::make_shared<TextAsset>(std::move(bytes).value());
}

}  // namespace crumble
