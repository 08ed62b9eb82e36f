#pragma once
// Textures made on demand from the image store's cells. Each handle has variants, each made the
// first time it is drawn: plain (opaque) or keyed (colour-key pixels transparent), unmirrored or
// mirrored left-right, and, for the software renderer, enlarged 2x, 3x or 4x. Mirrored and
// enlarged copies turn the game's common draws ("face left", sprites at scale 2) into plain
// copies, far cheaper than the software renderer's flip and blended-stretch paths.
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
    static constexpr int kMaxEnlargement = 4;

    // Null for unknown or deleted handles and empty cells. colorKey is 0xRRGGBB; enlargement
    // 1..kMaxEnlargement (the texture is that many times the cell's size).
    const Texture* Find(int handle, bool keyed, bool mirrored, int enlargement, std::uint32_t colorKey);
    // A copy reduced to exactly width x height (each at most the cell's own size), sampled as
    // the software renderer's scaled copy samples: small sprites drawn at fractions of their size
    // (the snow) then cost a plain copy, with no scaling work or scratch memory per draw.
    const Texture* FindReduced(int handle, bool keyed, bool mirrored, int width, int height, std::uint32_t colorKey);
    void Clear();  // destroys every texture; the next draws make them again

private:
    using Variants = std::array<Texture, 4 * kMaxEnlargement>;  // index: (enlargement - 1) * 4 + keyed * 2 + mirrored
    bool Make(int handle, bool keyed, bool mirrored, int outW, int outH, std::uint32_t colorKey, Texture& out);
    void SetColorKey(std::uint32_t colorKey);

    SDL_Renderer* renderer_ = nullptr;
    const ImageStore* images_ = nullptr;
    std::uint32_t colorKey_ = 0xFF00FF;
    std::unordered_map<int, Variants> textures_;
    std::unordered_map<std::uint64_t, Texture> reduced_;  // key: handle, keyed, mirrored, width, height
    std::vector<std::uint32_t> scratch_;  // pixels of the variant being made
};

}  // namespace Platform
