#include <cstdio>

#include "platform/app/App.h"
#include "platform/core/Log.h"

using namespace crumble;

int main(int argc, char** argv) {
    const auto parsed = Settings::Parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "crumble: %s\n\n%s", parsed.error.c_str(), Settings::Usage().c_str());
        return 2;
    }
    Settings settings = parsed.settings;
    if (settings.help) {
        std::printf("%s", Settings::Usage().c_str());
        return 0;
    }
    if (!settings.headless) {
        std::printf("crumble: there is no window yet; running the headless driver instead.\n");
        settings.headless = true;
    }

    App app(settings);
    app.scenes().RegisterScene("Empty", [] {});
    app.scenes().RequestLoad("Empty");
    const int code = app.Run();
    std::printf("crumble: ran %lld frames (seed %llu), scene '%s'\n",
                static_cast<long long>(app.clock().frameCount()),
                static_cast<unsigned long long>(settings.seed),
                app.scenes().activeSceneName().c_str());
    return code;
}
