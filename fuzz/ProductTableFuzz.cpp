// The product table reader.

#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "services/StaticConfigManager.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    // A new table for each input, so rows read from one cannot change how the next is handled.
    StaticConfigManager::Table table;
    (void)StaticConfigManager::Parse(FuzzHost::Text(data, size), table);
    return 0;
}
