// crumble_synth RECIPE OUT.wav [--espeak PROGRAM]
// Renders one recipe to a 44.1 kHz 16-bit mono WAV file. The build runs it for
// every recipe in recipes/, into the resource folder's Sound/.
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/Synthesiser.h"
#include "tools/synth/WavWriter.h"

namespace {

int Usage() {
    crumble::Log::Error("usage: crumble_synth RECIPE OUT.wav [--espeak PROGRAM]");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace crumble;
    using namespace crumble::synth;
    if (argc != 3 && argc != 5) return Usage();
    std::string espeak;
    if (argc == 5) {
        if (std::string_view(argv[3]) != "--espeak") return Usage();
        espeak = argv[4];
    }
    const std::filesystem::path out = argv[2];

    auto recipe = RecipeParser::ParseFile(argv[1]);
    if (!recipe) {
        Log::Error(recipe.error());
        return 1;
    }
    std::filesystem::path scratch = out;
    scratch += ".speech.wav";
    const std::vector<float> samples = Synthesiser(espeak, scratch).Make(*recipe);
    const Status written = WavWriter::Write(out, WavWriter::Encode(samples, Renderer::kSampleRate));
    if (!written) {
        Log::Error(written.error());
        return 1;
    }
    return 0;
}
