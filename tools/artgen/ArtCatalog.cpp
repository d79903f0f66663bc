/*
 * Builds the list of generated files in memory, each art module appending to one shared ArtSet,
 * then writes that list below a folder. The order of the calls in Catalog is the order of the
 * files. Nothing is kept between calls, so WriteCatalog builds the list anew.
 */
#include "tools/artgen/ArtCatalog.h"

#include <fstream>

#include "tools/artgen/BlockerArt.h"
#include "tools/artgen/BoardArt.h"
#include "tools/artgen/DigitArt.h"
#include "tools/artgen/FrameArt.h"
#include "tools/artgen/GiftBoxArt.h"
#include "tools/artgen/MarkerArt.h"
#include "tools/artgen/MotionData.h"
#include "tools/artgen/PieceArt.h"
#include "tools/artgen/RainbowArt.h"
#include "tools/artgen/RemovalArt.h"
#include "tools/artgen/TemplateData.h"

namespace crumble::art {

std::vector<ArtFile> Catalog() {
    ArtSet set;
    pieceart::AddAll(set);
    blockerart::AddAll(set);
    markerart::AddAll(set);
    digitart::AddAll(set);
    boardart::AddAll(set);
    frameart::AddAll(set);
    motiondata::AddAll(set);
    rainbowart::AddAll(set);
    templatedata::AddAll(set);
    giftboxart::AddAll(set);
    removalart::AddAll(set);
    return set.files();
}

std::vector<std::string> GeneratedFolders() {
    return {"Textures/symbol",   "Textures/sumbol", "Textures/map",  "Textures/fx",
            "Sprites",           "Prefabs/Cookies", "Prefabs/Items", "Prefabs/JellyBear",
            "Prefabs/PlayScene", "Effects/Common",  "Animator"};
}

Status WriteCatalog(const std::filesystem::path& folder) {
    for (const ArtFile& art : Catalog()) {
        const std::filesystem::path file = folder / art.path;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return Status::Failure("cannot make " + file.parent_path().string() + ": " +
                                   error.message());
        // Binary mode keeps a newline as one byte on every platform, so the text is written as it
        // was built.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << art.text;
        // Closing flushes the buffered text, so a failure that comes only now, such as a full
        // disk, still reaches the test below.
        out.close();
        if (!out) return Status::Failure("cannot write " + file.string());
    }
    return {};
}

}  // namespace crumble::art
