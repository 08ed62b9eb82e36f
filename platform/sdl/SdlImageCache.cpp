#include "platform/sdl/SdlImageCache.h"

#include <SDL.h>

#include "platform/ImageStore.h"

namespace Platform {

SdlImageCache::~SdlImageCache() { Clear(); }

void SdlImageCache::Attach(SDL_Renderer* renderer, const ImageStore* images) {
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

const SdlImageCache::Texture* SdlImageCache::Find(int handle, bool keyed, bool mirrored, int enlargement,
                                                  std::uint32_t colorKey) {
    if (enlargement < 1 || enlargement > kMaxEnlargement) return nullptr;
    if (colorKey != colorKey_) {
        Clear();  // keyed variants were cut with the old key
        colorKey_ = colorKey;
    }
    const std::size_t slot = static_cast<std::size_t>(enlargement - 1) * 4u + (keyed ? 2u : 0u) + (mirrored ? 1u : 0u);
    auto found = textures_.find(handle);
    if (found != textures_.end() && found->second[slot].texture != nullptr) return &found->second[slot];

    Texture made;
    if (!Make(handle, keyed, mirrored, enlargement, colorKey, made)) return nullptr;
    Variants& variants = textures_[handle];
    variants[slot] = made;
    return &variants[slot];
}

bool SdlImageCache::Make(int handle, bool keyed, bool mirrored, int enlargement, std::uint32_t colorKey,
                         Texture& out) {
    if (renderer_ == nullptr || images_ == nullptr) return false;
    const ImageStore::Cell* cell = images_->Find(handle);
    if (cell == nullptr || cell->width <= 0 || cell->height <= 0) return false;
    const int w = cell->width;
    const int h = cell->height;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (cell->pixels.size() < count) return false;

    // A picture whose alpha is zero everywhere carries no alpha at all: read it as opaque.
    bool anyAlpha = false;
    for (std::size_t i = 0; i < count && !anyAlpha; ++i) anyAlpha = (cell->pixels[i] >> 24) != 0;

    const int outW = w * enlargement;
    const int outH = h * enlargement;
    scratch_.resize(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
    bool seeThrough = false;
    for (int y = 0; y < outH; ++y) {
        const std::uint32_t* src = cell->pixels.data() + static_cast<std::size_t>(y / enlargement) * w;
        std::uint32_t* dst = scratch_.data() + static_cast<std::size_t>(y) * outW;
        for (int x = 0; x < outW; ++x) {
            const int sx = x / enlargement;
            std::uint32_t p = src[mirrored ? w - 1 - sx : sx];
            if (!keyed || !anyAlpha) p |= 0xFF000000u;
            if (keyed && (p & 0xFFFFFFu) == colorKey) p &= 0xFFFFFFu;
            if ((p >> 24) != 0xFF) seeThrough = true;
            dst[x] = p;
        }
    }

    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, outW, outH);
    if (texture == nullptr) return false;
    SDL_UpdateTexture(texture, nullptr, scratch_.data(), outW * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    out = Texture{texture, outW, outH, seeThrough};
    return true;
}

}  // namespace Platform
