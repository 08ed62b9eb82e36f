#pragma once
// Textures for a graphics card's renderer, made on demand from the image store's cells. Each
// handle has variants, each made the first time it is drawn: plain (opaque) or keyed (colour-key
// pixels transparent), unmirrored or mirrored left-right.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class ImageStore;

class SdlImageCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool seeThrough = false;  // some pixel is not fully opaque (needs blending even when "opaque")
    };

    SdlImageCache() = default;
    ~SdlImageCache();
    SdlImageCache(const SdlImageCache&) = delete;
    SdlImageCache& operator=(const SdlImageCache&) = delete;

    void Attach(SDL_Renderer* renderer, const ImageStore* images);

    // Null for unknown or deleted handles and empty cells. colorKey is 0xRRGGBB.
    const Texture* Find(int handle, bool keyed, bool mirrored, std::uint32_t colorKey);
    void Clear();  // destroys every texture; the next draws make them again

private:
    using Variants = std::array<Texture, 4>;  // index: keyed * 2 + mirrored
    bool Make(int handle, bool keyed, bool mirrored, std::uint32_t colorKey, Texture& out);
    void SetColorKey(std::uint32_t colorKey);

    SDL_Renderer* renderer_ = nullptr;
    const ImageStore* images_ = nullptr;
    std::uint32_t colorKey_ = 0xFF00FF;
    std::unordered_map<int, Variants> textures_;
    std::vector<std::uint32_t> scratch_;  // pixels of the variant being made
};

}  // namespace Platform
