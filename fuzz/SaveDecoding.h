#pragma once

#include <string_view>

#include "platform/sys/DateTime.h"
#include "services/GameData.h"
#include "services/GameDataManager.h"

namespace crumble {

// The key the save fuzzers and their seeds share: a test key, not the game's.
inline constexpr std::string_view kFuzzSaveKey = "fuzzkeyfuzzkeyfuzzkeyfuzzkeyfuzz";

// What the player-data service does with a save file's text: decode it, then
// repair what was read.
inline void DecodeAndRepair(std::string_view saveText) {
    Result<GameData> record = GameData::FromSaveText(saveText, kFuzzSaveKey);
    if (record) {
        (void)record.value().Repair(DateTime::Now(), GameDataManager::MaxLife,
                                    GameDataManager::kLevelCount);
    }
}

}  // namespace crumble
