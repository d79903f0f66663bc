// The native layer's inbox as the bridge hears it: each whole line is read as
// the stand-in reads it, then handed to the bridge, which keeps leaderboard
// rows in the player data (an in-memory record: nothing is written to disk).

#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sys/NativeLayer.h"
#include "services/AndroidSDKManager.h"
#include "services/GameDataManager.h"

using namespace crumble;

namespace {

AndroidSDKManager& Bridge() {
    static Ref<AndroidSDKManager> bridge = [] {
        GameDataManager::Setup setup;
        setup.switches.useLocalSaveFile = false;
        GameObject* services = GameObject::Create("Services");
        services->AddComponent<GameDataManager>(setup);
        return Ref<AndroidSDKManager>(services->AddComponent<AndroidSDKManager>());
    }();
    return *bridge;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    AndroidSDKManager& bridge = Bridge();
    std::string_view inbox = FuzzHost::Text(data, size);
    for (std::size_t feed = inbox.find('\n'); feed != std::string_view::npos;
         feed = inbox.find('\n')) {
        const NativeLayer::Message message = NativeLayer::ParseInboxLine(inbox.substr(0, feed));
        inbox.remove_prefix(feed + 1);
        if (message.kind == NativeLayer::Message::Kind::DialogAnswer) {
            bridge.OnDialogPopUpCallBack(message.text);
        } else {
            (void)bridge.OnSDKMessage(message.text);
        }
    }
    return 0;
}
