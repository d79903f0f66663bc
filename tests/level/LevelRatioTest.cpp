/*
 * Loads small level texts with a radio section through the level model and compares the ratio
 * dictionary that results with the expected pairs. The fixture copies the dictionary into a vector
 * of pairs, so a comparison covers the order as well as the content. The name list of the reader
 * is checked by itself too, because its order decides the order of the dictionary.
 */
#include <gtest/gtest.h>

#include "LevelTestSupport.h"
#include "level/LevelRatioReader.h"

namespace crumble {
namespace {

using test::LevelFile;
using test::LevelTest;
using test::Tagged;

class LevelRatioTest : public LevelTest {
protected:
    std::vector<std::pair<std::string, int>> Ratios() const {
        return {model_->ratioDict.begin(), model_->ratioDict.end()};
    }
};

TEST_F(LevelRatioTest, NoRadioSectionLeavesNoRatio) {
    Load(LevelFile(1, 1));
    EXPECT_TRUE(model().ratioDict.empty());
}

// Kept in the order of the name list, not of the file.
TEST_F(LevelRatioTest, PositiveValuesKeptInNameOrder) {
    LevelFile file(1, 1);
    // Spaces and line ends around a number are ignored, while zero, a negative number, an empty
    // body and a name outside the list leave no entry.
    file.Top("radio", Tagged("radio_tool_11", "150") + Tagged("radio_color2", "10") +
                          Tagged("radio_tool_3", " 5 ") + Tagged("radio_stone_1", "20") +
                          Tagged("radio_color_0", "0") + Tagged("radio_color_1", "-5") +
                          Tagged("radio_coin_2", "") + Tagged("radio_tool_1", "\r\n30\r\n") +
                          Tagged("radio_unknown", "40"));
    Load(file);
    EXPECT_EQ(Ratios(), (std::vector<std::pair<std::string, int>>{{"radio_tool_1", 30},
                                                                  {"radio_stone_1", 20},
                                                                  {"radio_color2", 10},
                                                                  {"radio_tool_3", 5},
                                                                  {"radio_tool_11", 150}}));
    EXPECT_FALSE(model().ratioDict.Contains("radio_color_2"));
}

TEST_F(LevelRatioTest, NameListHasItsThirtyEightNames) {
    const auto& names = LevelRatioReader::RatioNames();
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names.front(), "radio_tool_1");
    EXPECT_EQ(names[5], "radio_color2");
    EXPECT_EQ(names.back(), "radio_tool_12");
}

TEST_F(LevelRatioTest, ValueThatIsNoIntegerFailsAndKeepsTheNamesBefore) {
    LevelFile file(1, 1);
    // In the name list radio_tool_1 comes before radio_color_0, so its 20 is kept; reading stops
    // at "many" and the 30 never arrives.
    file.Top("radio", Tagged("radio_tool_1", "20") + Tagged("radio_color_0", "many") +
                          Tagged("radio_color_1", "30"));
    const Status status = TryLoad(file.Text());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("radio/radio_color_0"), std::string::npos) << status.error();
    EXPECT_EQ(Ratios(), (std::vector<std::pair<std::string, int>>{{"radio_tool_1", 20}}));
}

}  // namespace
}  // namespace crumble
