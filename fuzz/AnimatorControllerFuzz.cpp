// Animation controllers (".anim"): states, parameters, transitions and the
// clips they embed or name.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzHost.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/JsonReader.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    const auto json = JsonReader::ParseText(FuzzHost::Text(data, size), "fuzz");
    if (json) (void)AnimatorController::Parse(*json.value(), "fuzz");
    return 0;
}
