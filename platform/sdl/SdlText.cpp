#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/FileBytes.h"
#include "platform/MessageCatalog.h"
#include "platform/PlatformLog.h"
#include "platform/Translate.h"

namespace Platform {
namespace {

// Plain sans-serif fonts where Debian (fonts-dejavu-core) and other distributions put them.
constexpr const char* kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

// Fonts with Japanese glyphs (fonts-vlgothic; Noto CJK elsewhere), used when the player's
// language needs them: they draw the Latin letters too, so one font serves every text.
constexpr const char* kJapaneseFontCandidates[] = {
    "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
    "/usr/share/fonts/vlgothic/VL-PGothic-Regular.ttf",
    "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
};

// Stands in for malformed UTF-8 and for characters Make fails on.
constexpr std::uint32_t kReplacement = '?';

const char* FirstReadable(const char* const* paths, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // The font engine opens the file itself: a named pipe there would stop the game.
        if (IsRegularFileWithin(paths[i], kMaxFontFileBytes)) return paths[i];
    }
    return nullptr;
}

}  // namespace

SdlText::~SdlText() { End(); }

const char* SdlText::FontPath() {
    if (NeedsJapaneseFont()) {
        const char* japanese = FirstReadable(kJapaneseFontCandidates, std::size(kJapaneseFontCandidates));
        if (japanese != nullptr) return japanese;
    }
    return FirstReadable(kFontCandidates, std::size(kFontCandidates));
}

int SdlText::Init() {
    End();
    started_ = true;
    // Without a font for its glyphs a language's texts would show as '?': the texts stay in
    // English then (the page, which packs no Japanese font yet).
    if (NeedsJapaneseFont() && FirstReadable(kJapaneseFontCandidates, std::size(kJapaneseFontCandidates)) == nullptr) {
        UseLanguage(Language::English);
    }
    fontPath_ = FontPath();
    if (fontPath_ == nullptr) {
        Log::Verbatim("%s", Tr("No font found (install fonts-dejavu-core): text will not be drawn"));
        return -1;
    }
    if (TTF_Init() != 0) {
        Log::Verbatim(Tr("Font engine unavailable (%s): text will not be drawn"), TTF_GetError());
        fontPath_ = nullptr;
        return -1;
    }
    ttfStarted_ = true;
    return 0;
}

// Fonts are closed before TTF_Quit, since they belong to the engine. The flags make a second call
// harmless, as when the destructor follows an explicit End.
void SdlText::End() {
    for (SizedFont& sized : fonts_) {
        Forget(sized);
        if (sized.font != nullptr) TTF_CloseFont(sized.font);
        sized.font = nullptr;
        sized.pixelSize = 0;
    }
    nextSlot_ = 0;
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    fontPath_ = nullptr;
    started_ = false;
}

// Empties both glyph caches but leaves the font handle open; closing it is up to the caller.
void SdlText::Forget(SizedFont& sized) {
    for (std::size_t i = 0; i < sized.printable.size(); ++i) {
        sized.printable[i] = Glyph{};
        sized.made[i] = false;
    }
    for (OtherGlyph& other : sized.others) other = OtherGlyph{};
    sized.nextOther = 0;
}

SdlText::SizedFont* SdlText::FontForSize(int pixelSize) {
    if (!started_ || fontPath_ == nullptr) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    for (SizedFont& sized : fonts_) {
        if (sized.font != nullptr && sized.pixelSize == pixelSize) return &sized;
    }
    SizedFont* slot = nullptr;
    for (SizedFont& sized : fonts_) {
        if (sized.font == nullptr) {
            slot = &sized;
            break;
        }
    }
    if (slot == nullptr) {  // all sizes taken: replace them in turn
        slot = &fonts_[static_cast<std::size_t>(nextSlot_)];
        nextSlot_ = (nextSlot_ + 1) % kCachedSizes;
        Forget(*slot);
        TTF_CloseFont(slot->font);
        slot->font = nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fontPath_, pixelSize);
    if (font == nullptr) {
        Log::Verbatim(Tr("Could not open font %s: %s"), fontPath_, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    // The point size whose line height (ascent + descent) comes closest to the pixel size
    // without passing it.
    for (int points = pixelSize; points > 1 && TTF_FontHeight(font) > pixelSize; --points) {
        TTF_SetFontSize(font, points - 1);
    }
    slot->font = font;
    slot->pixelSize = pixelSize;
    // The printable ASCII set up front: a changing line then never renders during play.
    for (std::uint32_t i = 0; i < kPrintableCount; ++i) {
        slot->made[i] = Make(*slot, kFirstPrintable + i, slot->printable[i]);
    }
    for (std::uint32_t a = 0; a < kPrintableCount; ++a) {
        for (std::uint32_t b = 0; b < kPrintableCount; ++b) {
            slot->kerning[a * kPrintableCount + b] = static_cast<std::int16_t>(
                TTF_GetFontKerningSizeGlyphs32(font, kFirstPrintable + a, kFirstPrintable + b));
        }
    }
    MakeTranslatedCharacters(*slot);
    return slot;
}

// Every character of the language's translations, up front as well (while the slots last).
void SdlText::MakeTranslatedCharacters(SizedFont& sized) {
    const MessageCatalog* catalog = CatalogFor(CurrentLanguage());
    if (catalog == nullptr) return;
    for (std::uint32_t i = 1; i < catalog->MessageCount(); ++i) {
        for (const char* p = catalog->TranslationAt(i); *p != '\0';) {
            const std::uint32_t codepoint = NextCodepoint(p);
            if (codepoint < kFirstPrintable + kPrintableCount) continue;
            bool known = false;
            for (int k = 0; k < sized.nextOther && !known; ++k) {
                known = sized.others[static_cast<std::size_t>(k)].codepoint == codepoint;
            }
            if (known) continue;
            if (sized.nextOther + 1 >= kOtherGlyphs) return;  // keep room for characters met later
            OtherGlyph& slot = sized.others[static_cast<std::size_t>(sized.nextOther)];
            if (!Make(sized, codepoint, slot.glyph)) continue;
            slot.codepoint = codepoint;
            slot.made = true;
            sized.nextOther += 1;
        }
    }
}

bool SdlText::Provides(std::uint32_t codepoint, int pixelSize) {
    SizedFont* sized = FontForSize(pixelSize);
    return sized != nullptr && TTF_GlyphIsProvided32(sized->font, codepoint) != 0;
}

bool SdlText::Make(SizedFont& sized, std::uint32_t codepoint, Glyph& out) {
    out = Glyph{};
    // A character the font lacks reads as '?', never as the font's empty box.
    if (codepoint != ' ' && TTF_GlyphIsProvided32(sized.font, codepoint) == 0) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(sized.font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    out.advance = advance;
    // A glyph is rendered as a one-character line: its picture starts at the pen position, or
    // further left for a glyph reaching left of it, and is one line high.
    out.offsetX = minX < 0 ? minX : 0;
    SDL_Surface* surface = TTF_RenderGlyph32_Solid(sized.font, codepoint, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return true;  // nothing to draw (a space), but it still advances
    // The solid rendering is one byte a pixel: 0 the background, anything else ink.
    if (surface->format->BytesPerPixel == 1 && SDL_LockSurface(surface) == 0) {
        out.width = surface->w;
        out.height = surface->h;
        out.ink.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
        for (int y = 0; y < out.height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < out.width; ++x) {
                out.ink[static_cast<std::size_t>(y * out.width + x)] = row[x] != 0 ? 1 : 0;
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return true;
}

const SdlText::Glyph* SdlText::Find(std::uint32_t codepoint, int pixelSize) {
    SizedFont* sized = FontForSize(pixelSize);
    if (sized == nullptr) return nullptr;
    if (codepoint >= kFirstPrintable && codepoint < kFirstPrintable + kPrintableCount) {
        // 'A' is 65, so its index is 33.
        const std::size_t index = codepoint - kFirstPrintable;
        return sized->made[index] ? &sized->printable[index] : nullptr;
    }
    for (OtherGlyph& other : sized->others) {
        if (other.made && other.codepoint == codepoint) return &other.glyph;
    }
    OtherGlyph& slot = sized->others[static_cast<std::size_t>(sized->nextOther)];
    sized->nextOther = (sized->nextOther + 1) % kOtherGlyphs;
    // Cleared before Make, so a failure leaves the slot unmade and the evicted character can no
    // longer match it.
    slot = OtherGlyph{};
    // '?' lies in the printable range, so the nested call answers from that table and goes no
    // deeper.
    if (!Make(*sized, codepoint, slot.glyph)) return codepoint == kReplacement ? nullptr : Find(kReplacement, pixelSize);
    slot.codepoint = codepoint;
    slot.made = true;
    return &slot.glyph;
}

int SdlText::Kerning(std::uint32_t previous, std::uint32_t next, int pixelSize) {
    // Between printable ASCII characters, from the table made with the size; none between
    // others (Japanese fonts kern no kana or kanji). Asking the font engine while drawing would
    // load glyphs again whenever others have taken their places in its small cache.
    const auto ascii = [](std::uint32_t c) { return c >= kFirstPrintable && c < kFirstPrintable + kPrintableCount; };
    if (!ascii(previous) || !ascii(next)) return 0;
    SizedFont* sized = FontForSize(pixelSize);
    if (sized == nullptr) return 0;
    return sized->kerning[(previous - kFirstPrintable) * kPrintableCount + (next - kFirstPrintable)];
}

// Decodes one character by its lead byte: E2 82 AC starts as 0x02, becomes 0x82 and then 0x20AC,
// and `p` moves by 3. `p` moves at least one byte on every path, even past a terminating zero,
// which is returned as 0, so the caller must test for the end of the text first.
std::uint32_t SdlText::NextCodepoint(const char*& p) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would turn into huge values.
    const auto byte = [&p](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])); };
    const std::uint32_t first = byte(0);
    int length = 1;
    std::uint32_t codepoint = first;
    if (first >= 0xF0 && first < 0xF8) {
        length = 4;
        codepoint = first & 0x07;
    } else if (first >= 0xE0) {
        length = first < 0xF0 ? 3 : 1;
        codepoint = first & 0x0F;
    } else if (first >= 0xC0) {
        length = 2;
        codepoint = first & 0x1F;
    } else if (first >= 0x80) {
        ++p;
        return kReplacement;  // a continuation byte without its lead
    }
    // Lead bytes from 0xF8 up fall into the 0xE0 branch with length 1 and are rejected here.
    if (length == 1 && first >= 0xF8) {
        ++p;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const std::uint32_t next = byte(i);  // stops at the terminating zero, which is no continuation
        if ((next & 0xC0) != 0x80) {
            // Skips only the bytes accepted so far: in E2 82 41 `p` moves by 2, and the next call
            // reads 'A'.
            p += i;
            return kReplacement;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    p += length;
    return codepoint;
}

}  // namespace Platform
