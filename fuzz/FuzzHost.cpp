#include "FuzzHost.h"

#include <cstdlib>

#include "platform/app/App.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/sys/DateTime.h"

namespace crumble {

App& FuzzHost::Start() {
    static App& app = []() -> App& {
        Log::SetEnabled(std::getenv("CRUMBLE_FUZZ_LOG") != nullptr);
        static App made;
        Resources::SetFolder(CRUMBLE_FUZZ_RESOURCES);
        // A fixed "now", so an input replayed later takes the same path.
        DateTime::SetNowForTests(DateTime::FromParts(2026, 3, 1, 10).value());
        return made;
    }();
    return app;
}

std::string_view FuzzHost::Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace crumble
