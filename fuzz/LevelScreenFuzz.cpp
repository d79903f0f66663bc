// The level screen reader with its hidden companion. The input is the screen
// file, then, after a NUL byte (which no level file holds), the hidden layer
// file; without a NUL byte the level has no hidden layer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzHost.h"
#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

using namespace crumble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzHost::Start();
    static Ref<LevelLoader> model = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    const std::string_view input = FuzzHost::Text(data, size);
    const std::size_t split = input.find('\0');
    std::optional<std::string> hide;
    if (split != std::string_view::npos) hide = std::string(input.substr(split + 1));
    (void)model->LoadLevel(1, std::string(input.substr(0, split)), std::move(hide));
    return 0;
}
