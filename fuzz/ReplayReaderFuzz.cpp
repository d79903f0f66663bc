// A replay file as the headless run reads it: the whole text through the
// reader, then, when it reads, every event against a board of 9 x 9 cells.

#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "game/ReplayReader.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto replay = ReplayReader::Read(FuzzHost::Text(data, size), "replay");
    if (replay) (void)ReplayReader::CheckOnBoard(*replay, {9, 9, 2}, "replay");
    return 0;
}
