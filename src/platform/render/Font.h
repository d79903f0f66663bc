#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture.h"

namespace crumble {

class Renderer;

// A TrueType or OpenType font file. Loading reads the bytes only (safe off
// the main thread); faces at each pixel size open on first use. Text itself is
// laid out and drawn by TextRenderer.
class Font {
public:
    static Result<std::shared_ptr<Font>> Load(const std::filesystem::path& file);
    static Result<std::shared_ptr<Font>> FromBytes(std::vector<std::uint8_t> bytes,
                                                   std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }

    // The font for glyphs this one lacks; when unset, TextRenderer uses the
    // game's fallback font.
    const std::shared_ptr<Font>& fallback() const { return fallback_; }
    void SetFallback(std::shared_ptr<Font> font) { fallback_ = std::move(font); }

    // --- one face at a pixel size ---
    bool HasGlyph(char32_t codepoint, int pixelSize);
    int Ascent(int pixelSize);   // pixels above the baseline
    int Descent(int pixelSize);  // pixels below it (positive)
    // Width and height of a run of UTF-8 text drawn with this face alone.
    Vector2 MeasureRun(std::string_view utf8, int pixelSize);
    // The run in white on transparent, one line tall; empty for empty text.
    Result<PixelBuffer> RenderRun(std::string_view utf8, int pixelSize);

    // --- pictures of whole lines, kept for TextRenderer ---
    struct CachedLine {
        std::unique_ptr<Texture> texture;
        Vector2 size;
        std::uint64_t lastUse = 0;
    };
    CachedLine* FindLine(const Renderer& renderer, const std::string& key);
    CachedLine& StoreLine(std::string key, std::unique_ptr<Texture> texture, Vector2 size);

private:
    Font(std::vector<std::uint8_t> bytes, std::string name);
    void* Face(int pixelSize);  // the TTF face; null if the font cannot open

    std::string name_;
    std::vector<std::uint8_t> bytes_;  // the faces read from these
    std::map<int, void*> faces_;
    std::shared_ptr<Font> fallback_;
    std::unordered_map<std::string, CachedLine> lines_;
    std::uint64_t uses_ = 0;
    bool reportedBroken_ = false;
};

}  // namespace crumble
