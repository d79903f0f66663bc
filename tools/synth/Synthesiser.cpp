/*
 * Tries speech first and falls back to the rendered notes, so a failing espeak-ng costs a warning,
 * not the sound; an empty espeak_ goes straight to the notes.
 */
#include "tools/synth/Synthesiser.h"

#include "platform/core/Log.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/Speech.h"

namespace crumble::synth {

std::vector<float> Synthesiser::Make(const Recipe& recipe) const {
    if (recipe.speech && !espeak_.empty()) {
        auto spoken = Speech::Speak(*recipe.speech, espeak_, scratch_);
        if (spoken) {
            std::vector<double>& samples = spoken.value();
            TrimSilence(samples);
            // Tested after the trim, which works in place and can leave no samples.
            if (!samples.empty()) return Normalise(samples, recipe.peak);
            Log::Warning(recipe.name, ": espeak-ng said nothing; playing the notes instead");
        } else {
            Log::Warning(recipe.name, ": ", spoken.error(), "; playing the notes instead");
        }
    }
    return Normalise(Renderer(recipe).Render(), recipe.peak);
}

}  // namespace crumble::synth
