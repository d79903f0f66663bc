#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

// Loads levels through the real loader and runs every check over them. Each
// level gets a model of its own, so nothing one level sets reaches the next.
// Needs a running App (the model is a component); resources are looked up in
// the folder Resources is set to.
class LevelChecker {
public:
    // One level from texts in hand; `file` names it in the report.
    static std::vector<LevelProblem> CheckTexts(const std::string& file, int number,
                                                const std::string& screen,
                                                const std::optional<std::string>& hide);
    // Every level file of the resource folder's Levels/Screens, loaded by
    // number as the game loads it. Fails when that folder is missing.
    static Result<std::vector<LevelProblem>> CheckFolder(const std::filesystem::path& resources);

    // The checks, over a level that loaded.
    static void RunChecks(const CheckedLevel& level, ProblemList& problems);
    // The number in "level_001_007.txt" when the game would load that file
    // for it; nothing for any other name.
    static std::optional<int> LevelNumber(std::string_view fileName);

private:
    static void CheckFile(const std::filesystem::path& file, std::vector<LevelProblem>& out);
};

}  // namespace crumble
