/*
 * Checks how a text with one file path per line becomes a list of resources to preload, each with
 * its path without the extension and the kind to load it as. The first test parses single lines,
 * the second a whole text with both sorts of line end. Parse works on the text alone, so no
 * fixture is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menus/ResFileList.h"

namespace crumble::test {
namespace {

using Kind = ResFileList::Kind;
using Entry = ResFileList::Entry;

TEST(ResFileList, EachPreloadedLineNamesItsResourceAndKind) {
    struct Case {
        const char* line;
        std::vector<Entry> entries;
    };
    // The folder prefix decides whether a line counts, and the extension decides the kind. A
    // missing or unknown extension gives ObjectTemplate. The ending .swap.png is cut as a whole,
    // so help.swap.png becomes help. FXglow.OGG shows that the FX prefix needs no slash, and that
    // an unknown extension is still cut off.
    const Case cases[] = {
        {"Sound/sound_create.ogg", {{"Sound/sound_create", Kind::AudioClip}}},
        {"Sound/music_menu.mp3", {{"Sound/music_menu", Kind::AudioClip}}},
        {"Sound/music_menu.wav", {{"Sound/music_menu", Kind::AudioClip}}},
        {"Textures/map/road.svg", {{"Textures/map/road", Kind::Sprite}}},
        {"Animations/col0.controller", {}},  // not a preloaded folder
        {"Prefabs/Anim/col0.controller", {{"Prefabs/Anim/col0", Kind::AnimatorController}}},
        {"Textures/sumbol/chocolate1.png", {{"Textures/sumbol/chocolate1", Kind::Sprite}}},
        {"Textures/help/help.swap.png", {{"Textures/help/help", Kind::Sprite}}},
        {"Prefabs/PlayScene/Node.prefab", {{"Prefabs/PlayScene/Node", Kind::ObjectTemplate}}},
        {"Prefabs/PlayScene/Node", {{"Prefabs/PlayScene/Node", Kind::ObjectTemplate}}},
        {"Effects/Common/effect_bomb_explode_new.json",
         {{"Effects/Common/effect_bomb_explode_new", Kind::ObjectTemplate}}},
        {"FX/glow.txt", {{"FX/glow", Kind::Text}}},
        {"FXglow.OGG", {{"FXglow", Kind::ObjectTemplate}}},  // extensions compare exactly
        {"Sound.ogg", {}},                                   // "Sound/" with its slash
        {"sound/sound_create.ogg", {}},                      // prefixes are case-sensitive
        {" Prefabs/PlayScene/Node.json", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResFileList::Parse(c.line), c.entries) << "'" << c.line << "'";
    }
}

TEST(ResFileList, LineEndsOfEitherKindGiveTheSameList) {
    const std::string bare = "Sound/a.ogg\nLevels/1.txt\n\nPrefabs/b.json\nTextures/c.png";
    std::string crlf;
    // A \r left on a line would turn its extension into ".ogg\r", which no longer compares equal.
    for (const char c : bare) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Five lines give three entries: the Levels folder is not preloaded, and the blank line adds
    // nothing.
    const std::vector<Entry> expected = {{"Sound/a", Kind::AudioClip},
                                         {"Prefabs/b", Kind::ObjectTemplate},
                                         {"Textures/c", Kind::Sprite}};
    EXPECT_EQ(ResFileList::Parse(bare), expected);
    EXPECT_EQ(ResFileList::Parse(crlf), expected);
    EXPECT_EQ(ResFileList::Parse(crlf + "\r\n"), expected);
    EXPECT_TRUE(ResFileList::Parse("").empty());
    EXPECT_TRUE(ResFileList::Parse("\n\r\n\n").empty());
}

}  // namespace
}  // namespace crumble::test
