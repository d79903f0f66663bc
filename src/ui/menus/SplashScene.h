#pragma once

#include <string_view>

namespace crumble {

// The start scene: the start screen over its background, from its template.
class SplashScene {
public:
    static constexpr std::string_view kName = "Splash";
    static constexpr std::string_view kTemplate = "Prefabs/UI/SplashScene";

    static void Register();
    static void Build();
};

}  // namespace crumble
