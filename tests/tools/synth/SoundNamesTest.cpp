#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "services/AudioManager.h"
#include "services/ResMgr.h"
#include "support/LogCapture.h"

namespace crumble::synth {
namespace {

namespace fs = std::filesystem;

bool HasRecipe(const std::string& name) {
    return fs::exists(fs::path(CRUMBLE_RECIPES) / (name + ".synth"));
}

// Every "Sound/<name>" written out in the game's sources, with the file it is in.
std::set<std::pair<std::string, std::string>> SoundNamesInTheSources() {
    static const std::regex literal(R"re("Sound/([A-Za-z0-9_]+)")re");
    std::set<std::pair<std::string, std::string>> names;
    for (const auto& entry : fs::recursive_directory_iterator(CRUMBLE_SOURCES)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (auto match = std::sregex_iterator(text.begin(), text.end(), literal);
             match != std::sregex_iterator(); ++match) {
            names.emplace((*match)[1].str(), fs::relative(entry.path(), CRUMBLE_SOURCES).string());
        }
    }
    return names;
}

// A name with no recipe of its own is only sound when it is the stem of a
// numbered series ("sound_combo" + 0, 1, ...), whose first member has one.
TEST(SoundNames, EverySoundTheSourcesNameHasARecipe) {
    const auto names = SoundNamesInTheSources();
    ASSERT_FALSE(names.empty()) << "no sound named under " << CRUMBLE_SOURCES;
    for (const auto& [name, file] : names) {
        EXPECT_TRUE(HasRecipe(name) || HasRecipe(name + "0"))
            << "Sound/" << name << " (named in " << file << ") has no recipe in "
            << CRUMBLE_RECIPES;
    }
}

// The sound service builds its rule table from names it puts together itself
// (the combo series among them): every one of them loads from what the build made.
TEST(SoundNames, TheSoundServicesTableLoadsWholeFromTheBuiltSounds) {
    App app;  // the built resource folder, from the environment
    test::LogCapture log;
    GameObject::Create("ResMgr")->AddComponent<ResMgr>();
    AudioManager& audio = *GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    app.RunFrames(10);
    ASSERT_TRUE(audio.inited);
    EXPECT_EQ(log.ErrorCount(), 0) << log.All();
}

}  // namespace
}  // namespace crumble::synth
