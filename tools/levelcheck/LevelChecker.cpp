/*
 * Takes level files or texts through loading and then through every check, and gathers the
 * problems of each level in one list. CheckFolder sets the resource folder, sorts the text files
 * and hands them to CheckFile, which sorts out hidden layer files and unloadable names before it
 * loads by number. CheckTexts loads from strings instead. Both paths meet in Checked, which runs
 * the checks only when the load succeeded.
 */
#include "tools/levelcheck/LevelChecker.h"

#include <algorithm>

#include "level/ConfigReader.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "tools/levelcheck/BearCheck.h"
#include "tools/levelcheck/CakeCheck.h"
#include "tools/levelcheck/CatExitCheck.h"
#include "tools/levelcheck/ColourCheck.h"
#include "tools/levelcheck/FixedLineCheck.h"
#include "tools/levelcheck/GridSizeCheck.h"
#include "tools/levelcheck/ReachCheck.h"
#include "tools/levelcheck/ResourceCheck.h"
#include "tools/levelcheck/RulesCheck.h"
#include "tools/levelcheck/TimebombCheck.h"
#include "tools/levelcheck/TutorialCheck.h"

namespace crumble {
namespace {

constexpr std::string_view kTextExtension = ".txt";

// A level model of its own for one check, gone with the check.
class ScopedModel {
public:
    // The component is reached through its object and goes with it, so only the object is
    // destroyed. Copying is deleted because two copies would destroy the same object twice.
    ScopedModel() : object_(GameObject::Create("LevelCheck")) {
        model_ = object_->AddComponent<LevelLoader>();
    }
    ~ScopedModel() { GameObject::DestroyImmediate(object_); }
    ScopedModel(const ScopedModel&) = delete;
    ScopedModel& operator=(const ScopedModel&) = delete;

    // Valid only while this ScopedModel lives; callers keep it in a local until the checks are
    // done.
    LevelLoader& model() { return *model_; }

private:
    GameObject* object_;
    LevelLoader* model_ = nullptr;
};

bool EndsWith(std::string_view text, std::string_view tail) {
    // The length test must come first: with a shorter text the unsigned subtraction would wrap,
    // and substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::vector<LevelProblem> Checked(const std::string& file, int number, const LevelLoader& model,
                                  const Status& loaded, const std::string& screen,
                                  const std::optional<std::string>& hide) {
    ProblemList problems(file);
    // After a failed load the model may not hold a whole level, so the load error is the only
    // problem reported and no check sees the model.
    if (!loaded) {
        problems.Error("load", "", loaded.error());
        return problems.Take();
    }
    LevelChecker::RunChecks(CheckedLevel(number, model, screen, hide), problems);
    return problems.Take();
}

}  // namespace

std::vector<LevelProblem> LevelChecker::CheckTexts(const std::string& file, int number,
                                                   const std::string& screen,
                                                   const std::optional<std::string>& hide) {
    ScopedModel scoped;
    // The loader and the checks get the same texts, so what the checks say about the text fits the
    // model beside it.
    const Status loaded = scoped.model().LoadLevel(number, screen, hide);
    return Checked(file, number, scoped.model(), loaded, screen, hide);
}

void LevelChecker::RunChecks(const CheckedLevel& level, ProblemList& problems) {
    GridSizeCheck::Run(level, problems);
    RulesCheck::Run(level, problems);
    ColourCheck::Run(level, problems);
    FixedLineCheck::Run(level, problems);
    ReachCheck::Run(level, problems);
    CakeCheck::Run(level, problems);
    BearCheck::Run(level, problems);
    CatExitCheck::Run(level, problems);
    TimebombCheck::Run(level, problems);
    TutorialCheck::Run(level, problems);
    ResourceCheck::Run(level, problems);
}

std::optional<int> LevelChecker::LevelNumber(std::string_view fileName) {
    if (!EndsWith(fileName, kTextExtension)) return std::nullopt;
    const std::string_view stem = fileName.substr(0, fileName.size() - kTextExtension.size());
    const std::string_view prefix = ConfigReader::levelPrefix;
    // substr clamps its length, so a stem shorter than the prefix just compares unequal.
    if (stem.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = stem.substr(prefix.size());
    // all_of is true for an empty range, hence the separate empty test. Six digits give at most
    // 999999, which keeps std::stoi within int.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int number = std::stoi(std::string(digits));
    // The game pads to three digits, so "level_001_07" or "level_001_0007" is never loaded.
    const std::string expected = ConfigReader::ScreenPath(number, false);
    // The number is turned back into a path, and what follows the folder part must equal the stem
    // exactly. This catches every padding but the one the game writes; 0 is refused as well.
    if (number < 1 || expected.substr(ConfigReader::configPath.size()) != stem) return std::nullopt;
    return number;
}

Result<std::vector<LevelProblem>> LevelChecker::CheckFolder(
    const std::filesystem::path& resources) {
    const std::filesystem::path folder = resources / ConfigReader::configPath;
    std::error_code error;
    // The overload with an error code returns false for a path it cannot examine, where the other
    // one would throw.
    if (!std::filesystem::is_directory(folder, error)) {
        return Result<std::vector<LevelProblem>>::Failure("no level folder " + folder.string());
    }
    // Must come before the first CheckFile, because loading by number finds its files through
    // Resources. The setting stays in place after the return.
    Resources::SetFolder(resources);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == kTextExtension)
            files.push_back(entry.path());
    }
    // The order of a directory listing is unspecified; sorting makes the report the same from run
    // to run.
    std::sort(files.begin(), files.end());
    std::vector<LevelProblem> problems;
    for (const auto& file : files) CheckFile(file, problems);
    return problems;
}

void LevelChecker::CheckFile(const std::filesystem::path& file, std::vector<LevelProblem>& out) {
    const std::string name = file.filename().string();
    const std::string path = std::string(ConfigReader::configPath) + name;
    ProblemList problems(path);
    const std::string hideTail =
        std::string(ConfigReader::hideSuffix) + std::string(kTextExtension);
    // Tested before LevelNumber, because a hidden file also ends in .txt but its stem is not a
    // level name. "level_001_007.hide.txt" leads to "level_001_007.txt"; if that is a loadable
    // name and exists, nothing is reported here, since the pair is checked when the level file's
    // turn comes.
    if (EndsWith(name, hideTail)) {
        const std::string screen =
            name.substr(0, name.size() - hideTail.size()) + std::string(kTextExtension);
        if (!LevelNumber(screen) || !std::filesystem::exists(file.parent_path() / screen)) {
            problems.Error("file", "",
                           "a hidden layer file without its level file \"" + screen + "\"");
        }
        for (auto& problem : problems.Take()) out.push_back(std::move(problem));
        return;
    }
    const std::optional<int> number = LevelNumber(name);
    if (!number) {
        problems.Error("file", "",
                       "the game never loads this file: level files are named like "
                       "level_001_007.txt");
        for (auto& problem : problems.Take()) out.push_back(std::move(problem));
        return;
    }
    ScopedModel scoped;
    const Status loaded = scoped.model().LoadLevel(*number);
    // Loading by number hands back no text, so both texts are read again for the checks that look
    // at the raw grids.
    const std::string screen =
        ConfigReader::LoadResourceText(ConfigReader::ScreenPath(*number, false)).value_or("");
    const std::optional<std::string> hide =
        ConfigReader::LoadResourceText(ConfigReader::HidePath(*number));
    for (auto& problem : Checked(path, *number, scoped.model(), loaded, screen, hide))
        out.push_back(std::move(problem));
}

}  // namespace crumble
