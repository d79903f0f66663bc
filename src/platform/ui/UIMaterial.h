#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace crumble {

// How a graphic is drawn beyond its own mesh: a shader found by name, with
// float values set by name. The interface has two shaders: the plain one, and
// a soft vertical mask that fades content out above and below a band of the
// screen. The soft mask reads, as fractions of the screen height from its top:
//   "_yMin", "_yMax"            the band drawn in full
//   "_yRangeTop", "_yRangeBottom"  how far above and below it the fade runs
// Many graphics share one material: changing a value changes them all.
class UIMaterial {
public:
    enum class Effect { None, VerticalSoftMask };

    static constexpr std::string_view kDefaultShader = "UI/Default";
    static constexpr std::string_view kVerticalSoftMaskShader =
        "UI/VerticalSoftMaskScrollRectShader";

    // A material of the named shader; null, and logged, for a shader the
    // interface does not have.
    static std::shared_ptr<UIMaterial> Create(std::string_view shaderName);

    const std::string& shaderName() const { return shaderName_; }
    Effect effect() const { return effect_; }

    void SetFloat(std::string_view name, float value);
    // 0 for a value never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

private:
    UIMaterial(std::string shaderName, Effect effect);

    std::string shaderName_;
    Effect effect_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace crumble
