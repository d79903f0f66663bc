// The start screen's preload list reader.

#include <cstddef>
#include <cstdint>

#include "FuzzHost.h"
#include "ui/menus/ResFileList.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    for (const ResFileList::Entry& entry : ResFileList::Parse(FuzzHost::Text(data, size))) {
        // A name is a prefix of its line: never longer, never empty of its folder.
        if (entry.name.empty() || !ResFileList::IsPreloaded(entry.name + ".")) __builtin_trap();
    }
    return 0;
}
