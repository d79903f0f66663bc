/*
 * Checks a shader name once, in Create, and keeps the matching effect beside a map of named floats
 * that setters and getters share.
 */
#include "platform/ui/UIMaterial.h"

#include "platform/core/Log.h"

namespace crumble {

UIMaterial::UIMaterial(std::string shaderName, Effect effect)
    : shaderName_(std::move(shaderName)), effect_(effect) {}

std::shared_ptr<UIMaterial> UIMaterial::Create(std::string_view shaderName) {
    Effect effect = Effect::None;
    if (shaderName == kVerticalSoftMaskShader) {
        effect = Effect::VerticalSoftMask;
    } else if (shaderName != kDefaultShader) {
        Log::Error("UIMaterial: no interface shader is called \"", shaderName, "\" (there are \"",
                   kDefaultShader, "\" and \"", kVerticalSoftMaskShader, "\")");
        return nullptr;
    }
    // The constructor is private, which std::make_shared could not call, hence the plain new.
    return std::shared_ptr<UIMaterial>(new UIMaterial(std::string(shaderName), effect));
}

void UIMaterial::SetFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

float UIMaterial::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

bool UIMaterial::HasFloat(std::string_view name) const {
    // Tells a value set to 0 from one never set, which GetFloat returns alike.
    return floats_.find(name) != floats_.end();
}

}  // namespace crumble
