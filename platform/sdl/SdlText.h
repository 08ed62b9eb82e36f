#pragma once
// The default font: a plain system TrueType font drawn without antialiasing, at a size in
// pixels. Rendered lines are kept in a small least-recently-used cache, rendered in white and
// tinted when drawn, so a line that stays the same costs one copy per frame.
#include <array>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace Platform {

class SdlText {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    SdlText() = default;
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Finds the font; without one text draws nothing (one line on stderr says why). 0 when found.
    int Init(SDL_Renderer* renderer);
    void End();
    // The white rendering of `text` at `pixelSize`; null for empty text or without a font.
    const Line* Find(const char* text, int pixelSize);
    void DropTextures();  // after the renderer lost its textures

    static const char* FontPath();  // the first font found, or null

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        unsigned lastUse = 0;
        Line line;
    };
    struct SizedFont {
        int pixelSize = 0;
        _TTF_Font* font = nullptr;
    };
    static constexpr int kCachedLines = 48;
    static constexpr int kCachedSizes = 4;

    _TTF_Font* FontForSize(int pixelSize);

    SDL_Renderer* renderer_ = nullptr;
    bool ttfStarted_ = false;
    const char* fontPath_ = nullptr;
    std::array<Entry, kCachedLines> lines_{};
    std::array<SizedFont, kCachedSizes> fonts_{};
    unsigned useClock_ = 0;
};

}  // namespace Platform
