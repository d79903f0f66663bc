#pragma once

#include <string_view>

namespace crumble {

// The menu scenes, each built from its template.
struct MenuScenes {
    static constexpr std::string_view kSplash = "Splash";
    static constexpr std::string_view kSplashTemplate = "Prefabs/UI/SplashScene";
    static constexpr std::string_view kLevelSelect = "LevelSelect";
    static constexpr std::string_view kLevelSelectTemplate = "Prefabs/UI/LevelSelectScene";

    // Registers both with the running app's scene manager.
    static void Register();
    // Builds a scene's content from its template (and the panel registry when
    // there is none yet); logs when it cannot.
    static void Build(std::string_view templatePath);
};

}  // namespace crumble
