/*
 * Turns image cells into textures on first use and keeps them by handle until Clear. Find first
 * settles the colour key, since a new key empties the map, then returns the stored variant or has
 * Make cut one from the cell's pixels. Attach has to supply the renderer and the store first;
 * until then Find returns null.
 */
#include "platform/sdl/SdlImageCache.h"

#include <SDL.h>

#include "platform/ImageStore.h"

namespace Platform {

SdlImageCache::~SdlImageCache() { Clear(); }

void SdlImageCache::Attach(SDL_Renderer* renderer, const ImageStore* images) {
    // Textures belong to the renderer that made them, so they go before it is replaced.
    Clear();
    renderer_ = renderer;
    images_ = images;
}

void SdlImageCache::Clear() {
    for (auto& [handle, variants] : textures_) {
        for (Texture& t : variants) {
            if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
        }
    }
    textures_.clear();
}

void SdlImageCache::SetColorKey(std::uint32_t colorKey) {
    if (colorKey == colorKey_) return;
    Clear();  // keyed variants were cut with the old key
    colorKey_ = colorKey;
}

const SdlImageCache::Texture* SdlImageCache::Find(int handle, bool keyed, bool mirrored, std::uint32_t colorKey) {
    SetColorKey(colorKey);
    // Keyed and mirrored gives 2 + 1 = 3; plain and unmirrored gives 0.
    const std::size_t slot = (keyed ? 2u : 0u) + (mirrored ? 1u : 0u);
    auto found = textures_.find(handle);
    if (found != textures_.end() && found->second[slot].texture != nullptr) return &found->second[slot];
    Texture made;
    // Made before the map is touched, so a failure leaves no entry and the next call tries again.
    if (!Make(handle, keyed, mirrored, colorKey, made)) return nullptr;
    Variants& variants = textures_[handle];
    variants[slot] = made;
    return &variants[slot];
}

bool SdlImageCache::Make(int handle, bool keyed, bool mirrored, std::uint32_t colorKey, Texture& out) {
    if (renderer_ == nullptr || images_ == nullptr) return false;
    const ImageStore::Cell* cell = images_->Find(handle);
    if (cell == nullptr || cell->width <= 0 || cell->height <= 0) return false;
    const int w = cell->width;
    const int h = cell->height;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (cell->pixels.size() < count) return false;

    const bool anyAlpha = cell->usesAlpha;
    scratch_.resize(count);
    bool seeThrough = false;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = cell->pixels.data() + static_cast<std::size_t>(y) * w;
        std::uint32_t* dst = scratch_.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = src[mirrored ? w - 1 - x : x];
            // The cell's own alpha survives only in a keyed variant of a cell that uses it. All
            // other pixels start opaque, and keying then clears the alpha of those that match.
            if (!keyed || !anyAlpha) p |= 0xFF000000u;
            if (keyed && (p & 0xFFFFFFu) == colorKey) p &= 0xFFFFFFu;
            if ((p >> 24) != 0xFF) seeThrough = true;
            dst[x] = p;
        }
    }

    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) return false;
    SDL_UpdateTexture(texture, nullptr, scratch_.data(), w * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    out = Texture{texture, w, h, seeThrough};
    return true;
}

}  // namespace Platform
