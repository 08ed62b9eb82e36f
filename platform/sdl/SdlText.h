#pragma once
// The default font: a plain system TrueType font drawn without antialiasing, at a size in
// pixels. Text is laid out character by character from glyphs rendered once in white and
// tinted when drawn, so a line whose digits change every frame (the score) costs copies only,
// never a new rendering. Each glyph is rendered once by the font engine and kept as an ink
// mask that is drawn into the canvas. The printable ASCII glyphs of a size, and those of every
// character of the language's translations, are made when the size is first used; others
// when first met.
#include <array>
#include <cstdint>
#include <vector>

struct _TTF_Font;

namespace Platform {

class SdlText {
public:
    // One character at one size: its ink and how it sits on the line.
    struct Glyph {
        std::vector<std::uint8_t> ink;   // width x height, nonzero = ink; empty with nothing to draw (space)
        int offsetX = 0;                 // left edge of the picture from the pen position
        int width = 0;
        int height = 0;
        int advance = 0;                 // pen movement to the next character
    };

    SdlText() = default;
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Finds the font; without one text draws nothing (one line on stderr says why). 0 when found.
    int Init();
    void End();
    // The glyph of `codepoint` at `pixelSize`; null without a font or for a character the
    // font cannot render.
    const Glyph* Find(std::uint32_t codepoint, int pixelSize);
    // The font has a glyph of its own for `codepoint` (not the empty box it draws for others).
    bool Provides(std::uint32_t codepoint, int pixelSize);
    // Extra pen movement between two characters (the font's kerning), in pixels.
    int Kerning(std::uint32_t previous, std::uint32_t next, int pixelSize);

    // The next character of UTF-8 text, moving `p` past it; a malformed byte reads as '?'.
    static std::uint32_t NextCodepoint(const char*& p);
    static const char* FontPath();  // the first font found for the language in use, or null

private:
    static constexpr std::uint32_t kFirstPrintable = 32;
    static constexpr std::uint32_t kPrintableCount = 95;  // ' ' .. '~'
    // Other characters (a Japanese screen needs a few hundred), reused in turn.
    static constexpr int kOtherGlyphs = 512;
    static constexpr int kCachedSizes = 4;

    struct OtherGlyph {
        std::uint32_t codepoint = 0;
        bool made = false;
        Glyph glyph;
    };
    struct SizedFont {
        int pixelSize = 0;
        _TTF_Font* font = nullptr;
        std::array<Glyph, kPrintableCount> printable{};
        std::array<bool, kPrintableCount> made{};
        std::array<std::int16_t, kPrintableCount * kPrintableCount> kerning{};  // ASCII pairs, in pixels
        std::array<OtherGlyph, kOtherGlyphs> others{};
        int nextOther = 0;
    };

    SizedFont* FontForSize(int pixelSize);
    bool Make(SizedFont& sized, std::uint32_t codepoint, Glyph& out);
    void MakeTranslatedCharacters(SizedFont& sized);
    static void Forget(SizedFont& sized);  // drops its glyphs
    bool started_ = false;
    bool ttfStarted_ = false;
    const char* fontPath_ = nullptr;
    std::array<SizedFont, kCachedSizes> fonts_{};
    int nextSlot_ = 0;  // the size slot replaced when all are taken
};

}  // namespace Platform
