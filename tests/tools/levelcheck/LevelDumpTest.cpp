/*
 * Checks the JSON that LevelDump makes from a loaded LevelLoader. Small builds a LevelDescription
 * by hand, test::Written turns it into level texts, a new LevelLoader loads those, and
 * LevelDump::ToJson yields the document the tests read. Expected values therefore rest on the
 * writer and the loader as well as on the dump. The bear test repeats these steps itself because
 * it needs a changed level, while the others go through Dump. A change to Small has to be carried
 * into the indices and values of the parameter table.
 */
#include <gtest/gtest.h>

#include "CheckFixture.h"
#include "tools/levelcheck/LevelDump.h"

namespace crumble {
namespace {

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits or underscores, or GoogleTest refuses the suite.
    return info.param.name;
}

using Json = LevelDump::Json;
using test::Put;
using test::PutPiece;

// A 4 x 3 level with one of most things, so every field has something to show.
LevelDescription Small() {
    LevelDescription level;
    level.rows = 4;
    level.columns = 3;
    level.colorCount = 5;
    level.moves = 18;
    // Layers are flat and row by row: cell {row, column} sits at row * 3 + column, and 12 is 4
    // rows times 3 columns.
    level.map.assign(12, 1);
    // Index 2 is cell {0, 2}, which becomes a hole in the board; the same cell gets an item of
    // None below to match.
    level.map[2] = 0;
    level.pieces.assign(12, LevelDescription::Piece{});
    PutPiece(level, {0, 2}, ItemType::None);
    PutPiece(level, {0, 1}, ItemType::Cookie3);
    PutPiece(level, {3, 0}, ItemType::Chocolate);
    Put(level, level.locks, {1, 1}, LockType::Lock2);
    level.portals = {{{1, 0}, {3, 2}}};
    level.bars = {{{2, 1}, {2, 2}}};
    level.targets = {{GameTargetType::Cookie, 2, 9}};
    level.autoTargets = {GameTargetType::Lock};
    // Added out of alphabetical order on purpose of the map test: a sorted map would put
    // radio_color_0 first.
    level.ratios["radio_tool_1"] = 20;
    level.ratios["radio_color_0"] = 50;
    LevelDescription::Tutorial help;
    help.image = "help_swap.png";
    help.screen.assign(12, 0);
    help.points = {{1, 0}, {1, 1}};
    level.tutorial = help;
    return level;
}

class LevelDumpTest : public ::testing::Test {
protected:
    // Returns a value, so it can't use ASSERT_TRUE, which needs a void function. A failed load is
    // recorded as a test failure, yet the dump is still made and returned.
    Json Dump() {
        const LevelTexts texts = test::Written(Small());
        LevelLoader* model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        EXPECT_TRUE(model->LoadLevel(4, texts.screen, texts.hide).ok());
        return LevelDump::ToJson(*model);
    }

    // GoogleTest builds a new fixture for each test, so the App exists before Dump creates its
    // first GameObject and goes away once the test body has ended.
    App app_;
};

// Fields in the order the model declares them, the test switch first and what
// the model keeps to itself last.
TEST_F(LevelDumpTest, NamesEveryPublicFieldOfTheModelInDeclarationOrder) {
    const Json dump = Dump();
    std::vector<std::string> keys;
    // Collects the keys in the order the dump iterates them. Comparing vectors rather than sets
    // makes a moved field fail just like an added, missing or renamed one.
    for (const auto& [key, value] : dump.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"useTestScreen",
                                              "level",
                                              "moves",
                                              "timeMode",
                                              "timeTotal",
                                              "row",
                                              "column",
                                              "ColorCount",
                                              "names",
                                              "tileLayerData",
                                              "spawnerTileData",
                                              "itemLayerData",
                                              "hideConfigItemLayerData",
                                              "itemDetailedInfomation",
                                              "jellyLayerData",
                                              "bearLayerData",
                                              "lockLayerData",
                                              "oilLayerData",
                                              "movableOilLayerData",
                                              "footclothValue",
                                              "gameTargetData",
                                              "fromToDict",
                                              "dictMultipleFromTo",
                                              "ratioDict",
                                              "roadData",
                                              "barData",
                                              "mapExitData",
                                              "timebombValue",
                                              "timebommValueMatrix",
                                              "mapValue",
                                              "magicChargePoint",
                                              "magicChargeTool",
                                              "magicChargeColor",
                                              "fxBurstCount",
                                              "loading",
                                              "AutoOilTarget",
                                              "hasHelp",
                                              "fromOneToMulti",
                                              "helpMagic",
                                              "helpImage",
                                              "helpScreen",
                                              "helpPointsList",
                                              "helpMagicPoint",
                                              "magicSelectList",
                                              "magicGameingList",
                                              "roadFlags",
                                              "bearTypes"}));
}

// One value to look up in the dump of Small. The pointer is a JSON pointer, so "/itemLayerData/1"
// means element 1 of that array, counted from zero.
struct FieldCase {
    const char* name;
    const char* pointer;
    // Parsed before the comparison, so spacing doesn't matter, but a string needs its own JSON
    // quotes inside the literal, as in R"("Cookie3")".
    const char* value;  // JSON
};

// Takes only the parameter interface as its second base, because LevelDumpTest already derives
// from ::testing::Test and TestWithParam would bring that base in twice.
class LevelDumpFields : public LevelDumpTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(LevelDumpFields, ShowsWhatTheLoaderMade) {
    const Json dump = Dump();
    const Json::json_pointer pointer(GetParam().pointer);
    // Stops here when the path is missing, since at() would throw and the failure would no longer
    // name the pointer.
    ASSERT_TRUE(dump.contains(pointer)) << GetParam().pointer;
    EXPECT_EQ(dump.at(pointer), Json::parse(GetParam().value)) << dump.at(pointer).dump();
}

// Indices follow from Small with row * 3 + column: the chocolate at {3, 0} is record 9 and the
// lock at {1, 1} is entry 4. Tiles alternate like a chessboard, dark where row + column is even,
// except for the hole at index 2. The automatic lock target comes before the cookie target and has
// amount 1, matching the single lock placed. Portals, bars and help points show each cell as [row,
// column] in floating point.
INSTANTIATE_TEST_SUITE_P(
    Fields, LevelDumpFields,
    ::testing::Values(
        FieldCase{"Level", "/level", "4"},
        FieldCase{"TilesByName", "/tileLayerData",
                  R"(["DarkTile","LightTile","None","LightTile","DarkTile","LightTile",
                      "DarkTile","LightTile","DarkTile","LightTile","DarkTile","LightTile"])"},
        FieldCase{"KindsByNameInCellOrder", "/itemLayerData/1", R"("Cookie3")"},
        FieldCase{"EmptyCell", "/itemLayerData/2", R"("None")"},
        FieldCase{"Record", "/itemDetailedInfomation/9",
                  R"({"type":"Chocolate","color":99,"layerNumber":1,"cakePart":0,"cakeIndex":0,
                      "isOriginalRandom":false,"movableOil":null})"},
        FieldCase{"Locks", "/lockLayerData/4", R"("Lock2")"},
        FieldCase{"PortalAsCells", "/fromToDict", "[[[1.0,0.0],[3.0,2.0]]]"},
        FieldCase{"Bar", "/barData", "[[[2.0,1.0],[2.0,2.0]]]"},
        FieldCase{"AutomaticTargetFirst", "/gameTargetData/0",
                  R"({"type":"Lock","itemType":"None","color":-1,"amount":1,
                      "spritePath":"Prefabs/Items/lock1"})"},
        FieldCase{"CookieTarget", "/gameTargetData/1",
                  R"({"type":"Cookie","itemType":"None","color":2,"amount":9,
                      "spritePath":"Prefabs/Cookies/f1"})"},
        FieldCase{"HelpPoints", "/helpPointsList", "[[1.0,0.0],[1.0,1.0]]"},
        FieldCase{"HelpImage", "/helpImage", R"("help_swap.png")"},
        FieldCase{"NoTimeBombs", "/timebombValue", "[]"},
        FieldCase{"MovableOilLayerUnused", "/movableOilLayerData", "[]"},
        FieldCase{"MagicChargeTool", "/magicChargeTool", "4"},
        FieldCase{"MagicChargeColor", "/magicChargeColor", "0"},
        FieldCase{"MagicGameingListNeverFilled", "/magicGameingList", "[]"}),
    CaseName<FieldCase>);

// A loaded bear is a letter on its cell with neither cells nor a view: the
// board has not been built.
TEST_F(LevelDumpTest, BearRecordsOfAnUnbuiltBoard) {
    LevelDescription level = Small();
    // Small has no jelly or bears, so both layers are sized to the 12 cells first; '0' marks a
    // cell without a bear letter.
    level.jelly.assign(12, JellyType::None);
    Put(level, level.jelly, {3, 0}, JellyType::Jelly1);
    Put(level, level.jelly, {3, 1}, JellyType::Jelly1);
    level.bears.assign(12, '0');
    Put(level, level.bears, {3, 0}, 'a');
    level.cleanJelly = true;
    const LevelTexts texts = test::Written(level);
    LevelLoader* model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    ASSERT_TRUE(model->LoadLevel(4, texts.screen, texts.hide).ok());
    // Copies the array out of the temporary document, which is gone after this statement. A
    // missing key would give null, whose size is 0, and the next check would catch it.
    const Json bears = LevelDump::ToJson(*model)["bearLayerData"];
    ASSERT_EQ(bears.size(), 12u);
    std::vector<std::string> keys;
    // Reads the keys of cell 0, which has no bear, so this also shows that an empty cell still
    // gets a complete record.
    for (const auto& [key, value] : bears[0].items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"type", "nodes", "order", "cleared", "bearGameObject"}));
    // Row 3, column 0 gives index 9, the same number the record is expected to carry as its order.
    const int anchor = 3 * 3 + 0;
    EXPECT_EQ(bears[anchor], Json::parse(R"({"type":"a","nodes":null,"order":9,"cleared":false,
                                             "bearGameObject":null})"));
}

// A map keeps the order it was filled in, which is the file's reading order.
TEST_F(LevelDumpTest, KeepsMapsInInsertionOrder) {
    const Json dump = Dump();
    std::vector<std::string> names;
    for (const auto& [name, value] : dump["ratioDict"].items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"radio_tool_1", "radio_color_0"}));
}

// Two loads of one file dump the same, field by field.
TEST_F(LevelDumpTest, TwoLoadsCompareEqual) {
    const Json first = Dump();
    // The second call makes another loader within the same App, so anything left over from the
    // first load that changed a field would show up as a difference.
    EXPECT_EQ(Dump(), first);
}

}  // namespace
}  // namespace crumble
