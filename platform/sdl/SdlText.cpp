#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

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

}  // namespace

SdlText::~SdlText() { End(); }

const char* SdlText::FontPath() {
    for (const char* path : kFontCandidates) {
        if (std::FILE* file = std::fopen(path, "rb")) {
            std::fclose(file);
            return path;
        }
    }
    return nullptr;
}

int SdlText::Init(SDL_Renderer* renderer) {
    End();
    renderer_ = renderer;
    fontPath_ = FontPath();
    if (fontPath_ == nullptr) {
        std::fprintf(stderr, "No font found (install fonts-dejavu-core): text will not be drawn\n");
        return -1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "Font engine unavailable (%s): text will not be drawn\n", TTF_GetError());
        fontPath_ = nullptr;
        return -1;
    }
    ttfStarted_ = true;
    return 0;
}

void SdlText::End() {
    DropTextures();
    for (SizedFont& sized : fonts_) {
        if (sized.font != nullptr) TTF_CloseFont(sized.font);
        sized = SizedFont{};
    }
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    fontPath_ = nullptr;
    renderer_ = nullptr;
}

void SdlText::DropTextures() {
    for (Entry& entry : lines_) {
        if (entry.line.texture != nullptr) SDL_DestroyTexture(entry.line.texture);
        entry.line = Line{};
        entry.text.clear();
        entry.pixelSize = 0;
        entry.lastUse = 0;
    }
}

_TTF_Font* SdlText::FontForSize(int pixelSize) {
    SizedFont* spare = &fonts_[0];
    for (SizedFont& sized : fonts_) {
        if (sized.font != nullptr && sized.pixelSize == pixelSize) return sized.font;
        if (sized.font == nullptr) spare = &sized;
    }
    if (spare->font != nullptr) TTF_CloseFont(spare->font);
    *spare = SizedFont{};
    // The point size whose line height (ascent + descent) comes closest to the pixel size
    // without passing it.
    TTF_Font* font = TTF_OpenFont(fontPath_, pixelSize);
    if (font == nullptr) {
        std::fprintf(stderr, "Could not open font %s: %s\n", fontPath_, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    for (int points = pixelSize; points > 1 && TTF_FontHeight(font) > pixelSize; --points) {
        TTF_SetFontSize(font, points - 1);
    }
    *spare = SizedFont{pixelSize, font};
    return font;
}

const SdlText::Line* SdlText::Find(const char* text, int pixelSize) {
    if (renderer_ == nullptr || fontPath_ == nullptr || text == nullptr || text[0] == '\0') return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    ++useClock_;
    Entry* victim = nullptr;  // an empty slot, else the line unused the longest
    for (Entry& entry : lines_) {
        if (entry.line.texture != nullptr && entry.pixelSize == pixelSize && entry.text == text) {
            entry.lastUse = useClock_;
            return &entry.line;
        }
        if (entry.line.texture == nullptr) {
            if (victim == nullptr || victim->line.texture != nullptr) victim = &entry;
        } else if (victim == nullptr || (victim->line.texture != nullptr && entry.lastUse < victim->lastUse)) {
            victim = &entry;
        }
    }

    TTF_Font* font = FontForSize(pixelSize);
    if (font == nullptr) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, text, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) return nullptr;

    if (victim->line.texture != nullptr) SDL_DestroyTexture(victim->line.texture);
    victim->text.assign(text);
    victim->pixelSize = pixelSize;
    victim->lastUse = useClock_;
    victim->line = Line{texture, w, h};
    return &victim->line;
}

}  // namespace Platform
