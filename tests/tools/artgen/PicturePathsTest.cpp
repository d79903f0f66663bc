/*
 * Checks that the picture paths built from Configure's constants and tables lead to a sprite in
 * the shipped folder. LoadedPictures expands the prefixes into full paths, and the test looks each
 * one up without drawing it. New entries in the type table are picked up by themselves; a new
 * constant or a longer number range has to be added to the list by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtFixture.h"
#include "services/Configure.h"
#include "services/ItemType.h"
#include "tools/artgen/DigitArt.h"

namespace crumble {
namespace {

using PicturePaths = test::ShippedArt;

std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// Every picture the pieces, cells and board load by path, with the numbers
// their readers append.
std::vector<std::string> LoadedPictures() {
    std::vector<std::string> paths = {
        std::string(Configure::MapRoadAngle),  std::string(Configure::MapRoadBar),
        std::string(Configure::map_exit),      std::string(Configure::SpriteSame),
        std::string(Configure::Oil1Sprite),    std::string(Configure::Chocolate1),
        std::string(Configure::Chocolate2),    std::string(Configure::basketFrame),
        std::string(Configure::Footcloth),     std::string(Configure::TargetBombSprite),
        std::string(Configure::Coconut1Sprite)};
    for (int c = 0; c < 6; ++c) {
        paths.push_back(Numbered(Configure::CookieSpritePrefix, c));
        // A fish flying off shows its colour counted from 0, like every other coloured picture.
        paths.push_back(Numbered(Configure::ButterflySpritePrefix, c));
        // Colour and stage are joined by an underscore: colour 2 at stage 3 ends in "2_3", which
        // makes 18 paths over the six colours.
        for (int stage = 1; stage <= 3; ++stage)
            paths.push_back(Numbered(Configure::factoryPrefix, c) + "_" + std::to_string(stage));
    }
    // Butterfly kinds are skipped here; their pictures are on the list through
    // ButterflySpritePrefix with 0 to 5.
    for (const auto& [kind, path] : Configure::TypeResourcePathDict())
        if (!ItemTypes::IsButterfly(kind)) paths.push_back(path);
    for (int n = 1; n <= 9; ++n) {
        paths.push_back(Numbered(Configure::HardStone, n));
        paths.push_back(Numbered(Configure::MovableOil, n));
    }
    for (int n = 1; n <= 6; ++n) paths.push_back(Numbered(Configure::chocolatePrefix, n));
    for (int n = 1; n <= 5; ++n) paths.push_back(Numbered(Configure::StoneSpritePrefix, n));
    for (const auto quarter : {Configure::CakeLeftTop, Configure::CakeRightTop,
                               Configure::CakeLeftBottom, Configure::CakeRightBottom})
        for (int n = 1; n <= 3; ++n) paths.push_back(Numbered(quarter, n));
    // The upper bound is the digit generator's own and is included, so raising it there widens
    // this check too.
    for (int n = 0; n <= art::digitart::kHighest; ++n)
        paths.push_back(Numbered(Configure::timebombNumberPrefix, n));
    paths.push_back(Numbered(Configure::CatSpritePrefix, 2));  // the two cats' icons
    paths.push_back(Numbered(Configure::CatSpritePrefix, 3));
    return paths;
}

TEST_F(PicturePaths, EveryPictureThePartsLoadIsShipped) {
    for (const std::string& path : LoadedPictures()) {
        // EXPECT keeps the loop going, so one run names every missing picture.
        EXPECT_TRUE(Resources::Locate<Sprite>(path)) << path;
    }
}

}  // namespace
}  // namespace crumble
