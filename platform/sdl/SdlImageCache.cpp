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
    for (auto& [key, texture] : reduced_) {
        if (texture.texture != nullptr) SDL_DestroyTexture(texture.texture);
    }
    reduced_.clear();
}

void SdlImageCache::SetColorKey(std::uint32_t colorKey) {
    if (colorKey == colorKey_) return;
    Clear();  // keyed variants were cut with the old key
    colorKey_ = colorKey;
}

const SdlImageCache::Texture* SdlImageCache::Find(int handle, bool keyed, bool mirrored, int enlargement,
                                                  std::uint32_t colorKey) {
    if (enlargement < 1 || enlargement > kMaxEnlargement) return nullptr;
    SetColorKey(colorKey);
    const std::size_t slot = static_cast<std::size_t>(enlargement - 1) * 4u + (keyed ? 2u : 0u) + (mirrored ? 1u : 0u);
    auto found = textures_.find(handle);
    if (found != textures_.end() && found->second[slot].texture != nullptr) return &found->second[slot];

    const ImageStore::Cell* cell = images_ != nullptr ? images_->Find(handle) : nullptr;
    if (cell == nullptr) return nullptr;
    Texture made;
    if (!Make(handle, keyed, mirrored, cell->width * enlargement, cell->height * enlargement, colorKey, made)) {
        return nullptr;
    }
    Variants& variants = textures_[handle];
    variants[slot] = made;
    return &variants[slot];
}

const SdlImageCache::Texture* SdlImageCache::FindReduced(int handle, bool keyed, bool mirrored, int width, int height,
                                                         std::uint32_t colorKey) {
    const ImageStore::Cell* cell = images_ != nullptr ? images_->Find(handle) : nullptr;
    if (cell == nullptr || width < 1 || height < 1 || width > cell->width || height > cell->height) return nullptr;
    SetColorKey(colorKey);
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(handle)) << 32) |
                              (static_cast<std::uint64_t>(keyed) << 31) | (static_cast<std::uint64_t>(mirrored) << 30) |
                              (static_cast<std::uint64_t>(width) << 15) | static_cast<std::uint64_t>(height);
    auto found = reduced_.find(key);
    if (found != reduced_.end()) return &found->second;
    Texture made;
    if (!Make(handle, keyed, mirrored, width, height, colorKey, made)) return nullptr;
    return &(reduced_[key] = made);
}

bool SdlImageCache::Make(int handle, bool keyed, bool mirrored, int outW, int outH, std::uint32_t colorKey,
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

    if (outW < 1 || outH < 1) return false;
    scratch_.resize(static_cast<std::size_t>(outW) * static_cast<std::size_t>(outH));
    bool seeThrough = false;
    for (int y = 0; y < outH; ++y) {
        // Nearest source pixel: exact for whole enlargements, as SDL's stretch for reductions.
        const long long sy = static_cast<long long>(y) * h / outH;
        const std::uint32_t* src = cell->pixels.data() + static_cast<std::size_t>(sy) * w;
        std::uint32_t* dst = scratch_.data() + static_cast<std::size_t>(y) * outW;
        for (int x = 0; x < outW; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * w / outW);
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
