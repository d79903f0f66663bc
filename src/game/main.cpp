#include <cstdio>

#include "game/CoreServices.h"
#include "game/TestLabel.h"
#include "platform/app/App.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

using namespace crumble;

namespace {

// Until the game's scenes exist, ./run shows this one: sprites in sorting
// order and a line of text, built from a template.
void BuildTestScene() {
    const auto scene = Resources::Load<ObjectTemplate>("Prefabs/Test/TestScene");
    if (!scene) {
        Log::Error("the test scene did not load (see above)");
        return;
    }
    scene->Instantiate();
}

}  // namespace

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
    App app(settings);
    // Until the start screen exists, its persistent services start here.
    const CoreServices coreServices(settings);
    ComponentRegistry::Register<TestLabel>("TestLabel", &TestLabel::ReadFields);
    app.scenes().RegisterScene("Test", BuildTestScene);
    app.scenes().RequestLoad("Test");
    const int code = app.Run();
    std::printf("crumble: ran %lld frames (seed %llu), scene '%s'\n",
                static_cast<long long>(app.clock().frameCount()),
                static_cast<unsigned long long>(settings.seed),
                app.scenes().activeSceneName().c_str());
    return code;
}
