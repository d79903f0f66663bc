// Object templates: the JSON tree is read, then built into the scene with
// every component's fields (the engine's and the game's components), then
// destroyed again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHost.h"
#include "game/GameComponents.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        FuzzHost::Start();
        RegisterGameComponents();
        return true;
    }();
    (void)registered;
    const auto parsed = ObjectTemplate::Parse(FuzzHost::Text(data, size), "fuzz");
    if (!parsed) return 0;
    parsed.value()->Instantiate();
    World::Current().DestroyAllButPersistent();
    return 0;
}
