/*
 * Copies the positive spawn ratios of a level file into the model's ratioDict. LoadRatio first
 * takes the "radio" value out of the whole text, then looks up each given name inside that value
 * with the same ConfigReader::ReadKey. The caller passes the list of names, for which RatioNames
 * holds the full set.
 */
#include "level/LevelRatioReader.h"

#include <optional>
#include <string>

#include "level/ConfigReader.h"
#include "level/LevelLoadError.h"
#include "level/LevelLoader.h"
#include "level/LevelText.h"

namespace crumble {

// The list is built on the first call and returned by reference, so it lives until the program
// ends.
const std::vector<std::string_view>& LevelRatioReader::RatioNames() {
    // "radio_color2", without the underscore, is a name of its own.
    static const std::vector<std::string_view> names = {
        "radio_tool_1",       "radio_bomb_timer_5",  "radio_color_0",       "radio_stone_1",
        "radio_chocolate_1",  "radio_color2",        "radio_fruit_12",      "radio_tool_2",
        "radio_bomb_timer_7", "radio_color_1",       "radio_stone_2",       "radio_chocolate_2",
        "radio_coin_1",       "radio_fruit_13",      "radio_tool_3",        "radio_bomb_timer_9",
        "radio_color_2",      "radio_stone_3",       "radio_move_stone_1",  "radio_coin_2",
        "radio_tool_4",       "radio_bomb_timer_12", "radio_color_3",       "radio_stone_4",
        "radio_move_stone_2", "radio_tool_5",        "radio_bomb_timer_15", "radio_color_4",
        "radio_stone_5",      "radio_tool_6",        "radio_bomb_timer_20", "radio_color_5",
        "radio_tool_7",       "radio_bomb_timer_30", "radio_tool_8",        "radio_tool_9",
        "radio_tool_11",      "radio_tool_12",
    };
    return names;
}

void LevelRatioReader::LoadRatio(LevelLoader& model, std::string_view allText,
                                 const std::vector<std::string_view>& ratioNames) {
    const std::optional<std::string> radio = ConfigReader::ReadKey(allText, "radio");
    // A missing or empty section is not an error; ratioDict stays as it was.
    if (!radio || radio->empty()) return;
    for (const std::string_view name : ratioNames) {
        const std::optional<std::string> value = ConfigReader::ReadKey(radio, name);
        // A name that is absent or has no text is skipped, so ratioDict gets no entry for it.
        if (!value || value->empty()) continue;
        const std::optional<int> number = LevelText::ParseInt(*value);
        if (!number) {
            LevelLoadError error(LevelLoadError::Quoted(*value) + " is not an integer");
            // The error carries a path such as "radio/radio_tool_1", so the message leads to the
            // exact key.
            error.SetSection("radio/" + std::string(name));
            throw error;
        }
        // "0" and "-3" are valid integers and raise no error, but they are not stored. A reader of
        // ratioDict has to take a missing name as no ratio.
        if (*number >= 1) model.ratioDict[std::string(name)] = *number;
    }
}

}  // namespace crumble
