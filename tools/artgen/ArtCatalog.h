#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "tools/artgen/ArtSet.h"

namespace crumble::art {

// Every file the art generator writes under the resource folder, in a fixed
// order: the same on every run and every machine.
std::vector<ArtFile> Catalog();

// Folders under the resource folder that hold generated files only; a file
// there that the generator does not write is stale or made by hand.
std::vector<std::string> GeneratedFolders();

// Writes the catalogue below `folder`, making the folders on the way; the
// first file that cannot be written ends it with an error naming the file.
Status WriteCatalog(const std::filesystem::path& folder);

}  // namespace crumble::art
