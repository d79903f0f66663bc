/*
 * Holds a font's bytes and opens a TTF face for each pixel size on demand, through Face, which the
 * measuring and rendering methods share. Next to the faces it keeps a bounded cache of line
 * textures, which callers look up with FindLine and fill with StoreLine. A face that fails to open
 * is remembered as null, and each method then returns zero, false or a failure.
 */
#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"

namespace crumble {
namespace {

constexpr std::size_t kMaxCachedLines = 512;
constexpr int kMaxPixelSize = 512;

bool EnsureTtf() {
    // The static makes this run once, so a failed start is logged once and not tried again.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error("the font library did not start: ", TTF_GetError());
        return false;
    }();
    return ready;
}

bool LooksLikeFont(const std::vector<std::uint8_t>& bytes) {
    // Guards the four-byte read below. Only the tag is checked here, so a damaged font can still
    // pass and fail later in Face.
    if (bytes.size() < 12) return false;
    const std::string_view tag(reinterpret_cast<const char*>(bytes.data()), 4);
    // The explicit length is needed because this tag contains zero bytes, which would end an
    // ordinary C string early.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" ||
           tag == "ttcf";
}

TTF_Font* AsTtf(void* face) {
    return static_cast<TTF_Font*>(face);
}

}  // namespace

Font::Font(std::vector<std::uint8_t> bytes, std::string name)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

Font::~Font() {
    lines_.clear();
    for (auto& [size, face] : faces_) {
        if (face) TTF_CloseFont(AsTtf(face));
    }
}

Result<std::shared_ptr<Font>> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<std::shared_ptr<Font>>::Failure(file.string() + ": cannot be read");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto font = FromBytes(std::move(bytes), file.stem().string());
    if (!font) return Result<std::shared_ptr<Font>>::Failure(file.string() + ": " + font.error());
    return font;
}

Result<std::shared_ptr<Font>> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    if (!LooksLikeFont(bytes)) {
        return Result<std::shared_ptr<Font>>::Failure("not a TrueType or OpenType font");
    }
    return std::shared_ptr<Font>(new Font(std::move(bytes), std::move(name)));
}

void* Font::Face(int pixelSize) {
    // Clamping before the lookup lets out-of-range sizes share a face: 600 and 512 both use the
    // entry for 512.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (const auto it = faces_.find(pixelSize); it != faces_.end()) return it->second;
    TTF_Font* face = nullptr;
    if (EnsureTtf()) {
        // SDL does not copy this memory and the face keeps reading from it, so bytes_ must stay
        // unchanged until the destructor has closed the faces. The 1 passed below hands the stream
        // to SDL_ttf, which closes it.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        face = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    }
    if (!face && !reportedBroken_) {
        Log::Error("font '", name_, "' cannot be opened: ", TTF_GetError());
        reportedBroken_ = true;
    }
    // A null is stored too, so a size that failed is not opened again; reportedBroken_ limits the
    // log to one message per font.
    faces_[pixelSize] = face;
    return face;
}

bool Font::HasGlyph(char32_t codepoint, int pixelSize) {
    void* face = Face(pixelSize);
    return face && TTF_GlyphIsProvided32(AsTtf(face), static_cast<Uint32>(codepoint)) != 0;
}

int Font::Ascent(int pixelSize) {
    void* face = Face(pixelSize);
    return face ? TTF_FontAscent(AsTtf(face)) : 0;
}

int Font::Descent(int pixelSize) {
    void* face = Face(pixelSize);
    // SDL_ttf gives the descent as a negative number, so -4 becomes 4 pixels below the baseline.
    return face ? -TTF_FontDescent(AsTtf(face)) : 0;
}

Vector2 Font::MeasureRun(std::string_view utf8, int pixelSize) {
    void* face = Face(pixelSize);
    if (!face) return {};
    int w = 0, h = 0;
    // The copy into a string supplies the terminating zero that a string_view need not have. Empty
    // text keeps width 0 but still has the font's full height.
    if (!utf8.empty()) TTF_SizeUTF8(AsTtf(face), std::string(utf8).c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(AsTtf(face)))};
}

Result<PixelBuffer> Font::RenderRun(std::string_view utf8, int pixelSize) {
    void* face = Face(pixelSize);
    if (!face) return Result<PixelBuffer>::Failure("font '" + name_ + "' cannot be opened");
    if (utf8.empty()) return PixelBuffer();
    const SurfacePtr surface(TTF_RenderUTF8_Blended(AsTtf(face), std::string(utf8).c_str(),
                                                    SDL_Color{255, 255, 255, 255}));
    if (!surface)
        return Result<PixelBuffer>::Failure(std::string("text not drawn: ") + TTF_GetError());
    return PixelBuffer::FromSurface(surface.get());
}

Font::CachedLine* Font::FindLine(const Renderer& renderer, const std::string& key) {
    const auto it = lines_.find(key);
    // A texture made for another renderer counts as a miss, and StoreLine under the same key then
    // replaces it.
    if (it == lines_.end() || !it->second.texture || !it->second.texture->BelongsTo(renderer)) {
        return nullptr;
    }
    it->second.lastUse = ++uses_;
    return &it->second;
}

Font::CachedLine& Font::StoreLine(std::string key, std::unique_ptr<Texture> texture, Vector2 size) {
    if (lines_.size() >= kMaxCachedLines) {
        // Drop the older half at once rather than one line per new line.
        std::vector<std::uint64_t> ages;
        ages.reserve(lines_.size());
        for (const auto& [k, line] : lines_) ages.push_back(line.lastUse);
        // Finds the median age without a full sort. Each use gets its own number, so with 512
        // lines the 256 with the smallest lastUse go and the median itself stays.
        std::nth_element(ages.begin(), ages.begin() + static_cast<std::ptrdiff_t>(ages.size() / 2),
                         ages.end());
        const std::uint64_t cut = ages[ages.size() / 2];
        std::erase_if(lines_, [cut](const auto& entry) { return entry.second.lastUse < cut; });
    }
    // The reference outlives a rehash but not the eviction above, so it must not be held across a
    // later StoreLine.
    CachedLine& line = lines_[std::move(key)];
    line = CachedLine{std::move(texture), size, ++uses_};
    return line;
}

}  // namespace crumble
