// Skeleton files (".skel.json"): skins of sprite parts and named animations.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzHost.h"
#include "platform/anim/JsonReader.h"
#include "platform/anim/SkeletonData.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    const auto json = JsonReader::ParseText(FuzzHost::Text(data, size), "fuzz");
    if (json) (void)SkeletonData::Parse(*json.value(), "fuzz");
    return 0;
}
