// Writes the board's art into a resource folder, normally the source tree's
// resources/:
//
//   artgen DIR
//
// The written files are committed; run this after changing a picture here.
#include <filesystem>
#include <iostream>

#include "platform/core/Log.h"
#include "tools/artgen/ArtCatalog.h"

using namespace crumble;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: artgen DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::is_directory(folder)) {
        Log::Error("artgen: ", folder.string(), " is not a folder");
        return 2;
    }
    const Status written = art::WriteCatalog(folder);
    if (!written.ok()) {
        Log::Error("artgen: ", written.error());
        return 1;
    }
    std::cout << "artgen: wrote " << art::Catalog().size() << " files into " << folder.string()
              << "\n";
    return 0;
}
