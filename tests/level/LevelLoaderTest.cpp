/*
 * Loads whole levels from a folder of fixture files and checks the finished model, along with what
 * passes from one load to the next. The fixture points Resources at that folder and creates a
 * LevelLoader on a game object; the tests then call LoadLevel and read the public fields. Level 7
 * uses the whole format and level 8 is nearly bare, so loading 8 after 7 shows what is cleared and
 * what is kept. Other tests cover replay, the test folder, a missing file and the registered
 * instance.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/LevelLoader.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"

namespace crumble {
namespace {

using test::LogLines;

using Cell = LevelLoader::Cell;

// The model reading the fixture folder through the resource folder, as the game does.
class LevelLoaderTest : public ::testing::Test {
protected:
    // The resource folder is shared by the whole process, so the old one is remembered before it
    // is replaced. It must be set before a test calls LoadLevel.
    LevelLoaderTest() {
        previousFolder_ = Resources::folder();
        Resources::SetFolder(CRUMBLE_LEVEL_FIXTURES);
        model_ = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    }
    // Runs even when an ASSERT ends a test early, so the fixture folder does not leak into later
    // tests.
    ~LevelLoaderTest() override { Resources::SetFolder(previousFolder_); }

    // As a member, it is built before the constructor body creates the game object, and it is
    // destroyed after the destructor body has put the folder back.
    App app_;
    // Points to a component of a game object and is not deleted by the fixture.
    LevelLoader* model_ = nullptr;
    std::filesystem::path previousFolder_;
};

// Level 7 is the rich fixture: every section of the format at least once.
TEST_F(LevelLoaderTest, RichLevelFillsEveryPartOfTheModel) {
    ASSERT_TRUE(model_->LoadLevel(7).ok());
    const LevelLoader& m = *model_;
    EXPECT_EQ(m.level, 7);
    EXPECT_EQ(m.row, 9);
    EXPECT_EQ(m.column, 9);
    EXPECT_EQ(m.ColorCount, 4);
    EXPECT_EQ(m.moves, 25);
    EXPECT_TRUE(m.timeMode);
    EXPECT_EQ(m.timeTotal, 90);
    EXPECT_EQ(m.magicChargePoint, 300);

    ASSERT_EQ(m.tileLayerData.size(), 81u);
    EXPECT_EQ(m.tileLayerData[0], TileType::None);
    EXPECT_EQ(m.spawnerTileData, (std::vector<int>{1, 2}));
    ASSERT_EQ(m.itemLayerData.size(), 81u);
    ASSERT_EQ(m.itemDetailedInfomation.size(), 81u);
    // Cells are indexed as row x 9 + column: 9 is the start of row 1, and 43 is row 4, column 7.
    EXPECT_EQ(m.itemLayerData[9], ItemType::Cookie1RowBreaker);
    EXPECT_EQ(m.itemLayerData[26], ItemType::Monster);
    EXPECT_EQ(m.itemLayerData[43], ItemType::Cake);
    EXPECT_EQ(m.itemDetailedInfomation[43].cakePart, ItemData::BottomLeft);
    EXPECT_EQ(m.itemLayerData[45], ItemType::MoveStaticStone2);
    EXPECT_TRUE(ItemTypes::IsEgg(m.itemLayerData[54]));
    // The colour is held only to the level's limit of 4, not to a fixed value. An egg type without
    // a colour becomes 9 and fails the check.
    EXPECT_LE(ItemTypes::ColorInName(m.itemLayerData[54]).value_or(9), 4);
    EXPECT_EQ(m.itemLayerData[57], ItemType::Timebomb);
    EXPECT_EQ(m.timebombValue.at(57), "15");
    EXPECT_EQ(m.itemLayerData[59], ItemType::Factory);
    EXPECT_EQ(m.itemLayerData[60], ItemType::HardStone);
    EXPECT_EQ(m.itemLayerData[68], ItemType::FireflyBox);
    EXPECT_EQ(m.itemDetailedInfomation[80].movableOil, MovableOilData(1));

    EXPECT_EQ(m.roadData, (std::vector<std::vector<Cell>>{{{7, 0}, {7, 1}, {7, 2}}}));
    ASSERT_EQ(m.jellyLayerData.size(), 81u);
    // Road cell (7, 0) has index 7 x 9 + 0 = 63.
    EXPECT_EQ(m.jellyLayerData[63], JellyType::None);  // under the road
    EXPECT_EQ(m.jellyLayerData[72], JellyType::Jelly1);
    EXPECT_EQ(m.oilLayerData[62], OilType::Oil2);
    EXPECT_EQ(m.lockLayerData[45], LockType::None);  // a movable stone takes no lock
    EXPECT_EQ(m.lockLayerData[46], LockType::Lock1);
    EXPECT_TRUE(m.fromOneToMulti);
    // With two exits for entrance (3, 3), the first table keeps the first one and the second table
    // lists both.
    EXPECT_EQ(m.fromToDict.At(Cell(3, 3)), Cell(7, 3));
    EXPECT_EQ(m.dictMultipleFromTo.At(GridPoint(3, 3)), (std::vector<GridPoint>{{7, 3}, {7, 4}}));
    EXPECT_EQ(m.mapExitData, (std::vector<Cell>{{8, 4}}));
    ASSERT_EQ(m.barData.size(), 1u);
    EXPECT_EQ(m.barData[0][0], Cell(5, 4));
    EXPECT_EQ(m.barData[0][1], Cell(5, 5));

    // The size has to be asserted before the loop, which reads six entries by index. Their order
    // counts, since each is compared with the target at the same place.
    ASSERT_EQ(m.gameTargetData.size(), 6u);
    const std::pair<GameTargetType, int> targets[] = {
        {GameTargetType::Footcloth, 79}, {GameTargetType::Firefly, 5}, {GameTargetType::Stone, 5},
        {GameTargetType::Lock, 1},       {GameTargetType::Cookie, 12}, {GameTargetType::Bear, 1}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(m.gameTargetData[i]->type, targets[i].first) << "target " << i;
        EXPECT_EQ(m.gameTargetData[i]->amount, targets[i].second) << "target " << i;
    }
    EXPECT_EQ(m.bearLayerData.size(), 81u);
    EXPECT_EQ(m.bearLayerData[72].type, "a");

    ASSERT_EQ(m.ratioDict.size(), 2u);
    // radio_tool_1 comes before radio_color_0, so the entries are not in alphabetical order.
    EXPECT_EQ(m.ratioDict.begin()->first, "radio_tool_1");
    EXPECT_EQ(m.ratioDict.At("radio_color_0"), 50);
    EXPECT_EQ(m.magicSelectList, (std::vector<int>{0, 2}));

    EXPECT_TRUE(m.hasHelp);
    EXPECT_EQ(m.helpImage, "tutorial_7.png");
    EXPECT_EQ(m.helpPointsList, (std::vector<Cell>{{5, 4}, {5, 5}}));
    EXPECT_EQ(m.helpMagic, "hammer");
    EXPECT_EQ(m.helpMagicPoint, Cell(6, 2));

    ASSERT_EQ(m.hideConfigItemLayerData.size(), 81u);
    EXPECT_EQ(m.hideConfigItemLayerData[18], ItemType::Cookie4BombBreaker);
    EXPECT_EQ(m.hideConfigItemLayerData[19], ItemType::None);
}

// A reload leaves nothing of the level before, except what the format lets a
// level hand on: the magic charge, the one-to-many portal switch, and the last
// tutorial's picture and tool cell.
TEST_F(LevelLoaderTest, BareLevelAfterRichKeepsOnlyWhatIsHandedOn) {
    ASSERT_TRUE(model_->LoadLevel(7).ok());
    ASSERT_TRUE(model_->LoadLevel(8).ok());
    const LevelLoader& m = *model_;
    const std::size_t cells = 9;
    EXPECT_EQ(m.row, 3);
    EXPECT_EQ(m.ColorCount, 5);
    EXPECT_EQ(m.moves, 20);
    EXPECT_FALSE(m.timeMode);
    EXPECT_EQ(m.timeTotal, 0);
    // The lists with one entry per cell must shrink from 81 to 9; a leftover tail would still
    // describe the 9 x 9 board.
    EXPECT_EQ(m.mapValue.size(), cells);
    EXPECT_EQ(m.tileLayerData.size(), cells);
    EXPECT_EQ(m.spawnerTileData, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.itemLayerData, std::vector<ItemType>(cells, ItemType::CookieRandom));
    EXPECT_EQ(m.itemDetailedInfomation.size(), cells);
    EXPECT_EQ(m.hideConfigItemLayerData, std::vector<ItemType>(cells, ItemType::None));
    EXPECT_EQ(m.roadFlags(), std::vector<bool>(cells, false));
    // A layer the level does not use is empty, whereas the hidden layer above is filled with None
    // for each cell. Readers have to treat the two differently.
    EXPECT_TRUE(m.jellyLayerData.empty());
    EXPECT_TRUE(m.lockLayerData.empty());
    EXPECT_TRUE(m.oilLayerData.empty());
    EXPECT_TRUE(m.footclothValue.empty());
    EXPECT_TRUE(m.bearLayerData.empty());
    EXPECT_TRUE(m.bearTypes().empty());
    EXPECT_TRUE(m.timebombValue.empty());
    EXPECT_TRUE(m.timebommValueMatrix.empty());
    EXPECT_TRUE(m.fromToDict.empty());
    EXPECT_TRUE(m.dictMultipleFromTo.empty());
    EXPECT_TRUE(m.roadData.empty());
    EXPECT_TRUE(m.barData.empty());
    EXPECT_TRUE(m.mapExitData.empty());
    EXPECT_TRUE(m.ratioDict.empty());
    EXPECT_TRUE(m.magicSelectList.empty());
    EXPECT_TRUE(m.helpScreen.empty());
    EXPECT_TRUE(m.helpPointsList.empty());
    EXPECT_FALSE(m.AutoOilTarget);
    ASSERT_EQ(m.gameTargetData.size(), 1u);
    EXPECT_EQ(*m.gameTargetData[0], GameTarget(GameTargetType::Cookie, 2, 5, "Prefabs/Cookies/f1"));

    EXPECT_FALSE(m.hasHelp);
    EXPECT_EQ(m.helpMagic, "");
    // The picture and the tool cell still hold level 7's values here, so hasHelp has to be checked
    // before either is used.
    EXPECT_EQ(m.helpImage, "tutorial_7.png");
    EXPECT_EQ(m.helpMagicPoint, Cell(6, 2));
    // Level 8 gives no charge of its own: after level 7 it keeps 300, while a fresh model has 200.
    EXPECT_EQ(m.magicChargePoint, 300);
    EXPECT_TRUE(m.fromOneToMulti);
}

TEST_F(LevelLoaderTest, MagicChargeStartsAt200UntilAFileGivesOne) {
    ASSERT_TRUE(model_->LoadLevel(8).ok());
    EXPECT_EQ(model_->magicChargePoint, 200);
}

// Play counts targets down in place; a replay reads the file again.
TEST_F(LevelLoaderTest, ReplayRestoresTheTargetAmounts) {
    ASSERT_TRUE(model_->LoadLevel(8).ok());
    GameTarget& target = *model_->gameTargetData[0];
    // Stands in for play that has counted the target down from 5 to 1.
    target.amount = 1;
    ASSERT_TRUE(model_->LoadLevel(8).ok());
    // Read through the list again, so the check does not depend on the old reference outliving the
    // reload.
    EXPECT_EQ(model_->gameTargetData[0]->amount, 5);
}

TEST_F(LevelLoaderTest, TestFolderServesTheScreenButNeverTheHiddenLayer) {
    // Has to be set before LoadLevel. The shipped level 7 has 25 moves and the test one 33, so the
    // move count tells which file was read.
    model_->useTestScreen = true;
    ASSERT_TRUE(model_->LoadLevel(7).ok());
    EXPECT_EQ(model_->moves, 33);  // the test folder's level 7
    // Its hidden layer still comes from the shipped folder, and fits the 3 x 3 board.
    ASSERT_EQ(model_->hideConfigItemLayerData.size(), 9u);
    EXPECT_EQ(model_->hideConfigItemLayerData[0], ItemType::None);
}

TEST_F(LevelLoaderTest, MissingLevelFileFailsWithItsPathAndIsLoggedOnce) {
    // Created before the load so that it catches the error line.
    LogLines log;
    const Status status = model_->LoadLevel(99);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("level 99"), std::string::npos) << status.error();
    // The level number is padded to three digits in the path, so 99 becomes 099.
    EXPECT_NE(status.error().find("Levels/Screens/level_001_099"), std::string::npos);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Levels/Screens/level_001_099"), std::string::npos);
    // The number is stored even though the load fails, so level alone does not show that a level
    // was loaded.
    EXPECT_EQ(model_->level, 99);
}

TEST_F(LevelLoaderTest, FirstModelRegistersAndSurvivesASecond) {
    EXPECT_EQ(LevelLoader::Instance(), model_);
    // A second model does not take over the registration, and destroying it must not clear the
    // entry of the first.
    LevelLoader* second = GameObject::Create("Another")->AddComponent<LevelLoader>();
    EXPECT_EQ(LevelLoader::Instance(), model_);
    GameObject::DestroyImmediate(&second->gameObject());
    EXPECT_EQ(LevelLoader::Instance(), model_);
    // The removal has to be immediate for the next check to see it. model_ must not be used after
    // this; the fixture's destructor does not touch it.
    GameObject::DestroyImmediate(&model_->gameObject());
    EXPECT_EQ(LevelLoader::Instance(), nullptr);
}

}  // namespace
}  // namespace crumble
