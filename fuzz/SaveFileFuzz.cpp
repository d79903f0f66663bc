// The save decoder as the player-data service runs it on the save file's
// bytes: Base64, the cipher, the JSON, then the repair of what was read.

#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "SaveDecoding.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    DecodeAndRepair(FuzzHost::Text(data, size));
    return 0;
}
