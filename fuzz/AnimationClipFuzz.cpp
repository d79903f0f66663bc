// Animation clips (".clip.json"): curves, eases, sprite swaps and events.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzHost.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/JsonReader.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    const auto json = JsonReader::ParseText(FuzzHost::Text(data, size), "fuzz");
    // Only text that reads as JSON reaches the clip parser. Its result is dropped because a
    // refused clip is an ordinary outcome here, not a failure.
    if (json) (void)AnimationClip::Parse(*json.value(), "fuzz", {});
    return 0;
}
