// iconmake: the desktop icon, made from the game's own pictures. The sleigh and its reindeer
// fly over a falling gift, drawn at a whole-number scale on a transparent square.
//   iconmake --images <Resource/image> --out <file.png> --size <pixels 16..1024>
// A name ending in .svg gets the scalable icon instead: the art at one square a pixel, in a
// picture `size` pixels wide by default.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr Uint32 kColourKey = 0xFF00FF;  // magenta marks transparent pixels in the pictures
constexpr int kMinimumSize = 16;
constexpr int kMaximumSize = 1024;

// One cell of a picture grid, trimmed to its visible pixels.
struct Sprite {
    SDL_Surface* sheet = nullptr;  // ARGB8888, colour key already turned transparent
    SDL_Rect area{};               // the visible part of the cell within the sheet
};

SDL_Surface* LoadSheet(const std::string& path) {
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (sheet == nullptr) return nullptr;
    auto* pixels = static_cast<Uint32*>(sheet->pixels);
    const int pitch = sheet->pitch / 4;
    for (int y = 0; y < sheet->h; ++y) {
        for (int x = 0; x < sheet->w; ++x) {
            Uint32& p = pixels[y * pitch + x];
            p = (p & 0xFFFFFF) == kColourKey ? 0 : (p | 0xFF000000u);
        }
    }
    return sheet;
}

Uint32 PixelAt(const SDL_Surface* sheet, int x, int y) {
    return static_cast<const Uint32*>(sheet->pixels)[y * (sheet->pitch / 4) + x];
}

// The visible bounding box of cell (column, row) of size cellW x cellH; false when empty.
bool TrimCell(SDL_Surface* sheet, int column, int row, int cellW, int cellH, Sprite& sprite) {
    const int left = column * cellW;
    const int top = row * cellH;
    if (left + cellW > sheet->w || top + cellH > sheet->h) return false;
    int minX = cellW, minY = cellH, maxX = -1, maxY = -1;
    for (int y = 0; y < cellH; ++y) {
        for (int x = 0; x < cellW; ++x) {
            if ((PixelAt(sheet, left + x, top + y) >> 24) == 0) continue;
            if (x < minX) minX = x;
            if (y < minY) minY = y;
            if (x > maxX) maxX = x;
            if (y > maxY) maxY = y;
        }
    }
    if (maxX < 0) return false;
    sprite.sheet = sheet;
    sprite.area = SDL_Rect{left + minX, top + minY, maxX - minX + 1, maxY - minY + 1};
    return true;
}

// Copies the sprite's visible pixels onto the canvas, each as a scale x scale block, with its
// top-left corner at origin + (x, y) * scale.
void Stamp(SDL_Surface* canvas, const Sprite& sprite, SDL_Point origin, int x, int y, int scale) {
    auto* out = static_cast<Uint32*>(canvas->pixels);
    const int pitch = canvas->pitch / 4;
    for (int sy = 0; sy < sprite.area.h; ++sy) {
        for (int sx = 0; sx < sprite.area.w; ++sx) {
            const Uint32 p = PixelAt(sprite.sheet, sprite.area.x + sx, sprite.area.y + sy);
            if ((p >> 24) == 0) continue;
            for (int dy = 0; dy < scale; ++dy) {
                const int py = origin.y + (y + sy) * scale + dy;
                if (py < 0 || py >= canvas->h) continue;
                for (int dx = 0; dx < scale; ++dx) {
                    const int px = origin.x + (x + sx) * scale + dx;
                    if (px >= 0 && px < canvas->w) out[py * pitch + px] = p;
                }
            }
        }
    }
}

// The largest whole scale at which a width x height picture fits in size x size with `margin`
// pixels of the art on every side; 0 when it does not fit at all.
int LargestScale(int size, int width, int height, int margin) {
    const int across = size / (width + 2 * margin);
    const int down = size / (height + 2 * margin);
    return across < down ? across : down;
}

bool EndsWith(const std::string& text, const char* end) {
    const std::size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The canvas as SVG: one square unit a pixel, each run of equal pixels along a row one
// rectangle, drawn with crisp edges so that the art stays pixel art at every size.
bool WriteSvg(const SDL_Surface* canvas, int displaySize, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fprintf(file,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                 "shape-rendering=\"crispEdges\">\n",
                 displaySize, displaySize, canvas->w, canvas->h);
    for (int y = 0; y < canvas->h; ++y) {
        int x = 0;
        while (x < canvas->w) {
            const Uint32 p = PixelAt(canvas, x, y);
            int end = x + 1;
            while (end < canvas->w && PixelAt(canvas, end, y) == p) ++end;
            if ((p >> 24) != 0) {
                std::fprintf(file, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n", x, y, end - x,
                             static_cast<unsigned>(p & 0xFFFFFFu));
            }
            x = end;
        }
    }
    std::fprintf(file, "</svg>\n");
    return std::fclose(file) == 0;
}

struct Arguments {
    std::string images;
    std::string out;
    int size = 0;
};

bool ParseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--images") == 0) {
            args.images = argv[i + 1];
        } else if (std::strcmp(argv[i], "--out") == 0) {
            args.out = argv[i + 1];
        } else if (std::strcmp(argv[i], "--size") == 0) {
            args.size = std::atoi(argv[i + 1]);
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !args.images.empty() && !args.out.empty() && args.size > 0;
}

int Run(const Arguments& args) {
    if (args.size < kMinimumSize || args.size > kMaximumSize) {
        std::fprintf(stderr, "iconmake: size %d is outside %d..%d\n", args.size, kMinimumSize, kMaximumSize);
        return 1;
    }
    SDL_Surface* sleighSheet = LoadSheet(args.images + "/player1.bmp");
    SDL_Surface* reindeerSheet = LoadSheet(args.images + "/player2.bmp");
    SDL_Surface* giftSheet = LoadSheet(args.images + "/bullet.bmp");
    Sprite sleigh, reindeer, gift;
    int status = 0;
    if (sleighSheet == nullptr || reindeerSheet == nullptr || giftSheet == nullptr) {
        std::fprintf(stderr, "iconmake: cannot read the pictures in %s: %s\n", args.images.c_str(), SDL_GetError());
        status = 1;
    } else if (!TrimCell(sleighSheet, 0, 0, 32, 16, sleigh) || !TrimCell(reindeerSheet, 0, 0, 16, 16, reindeer) ||
               !TrimCell(giftSheet, 0, 1, 32, 32, gift)) {
        std::fprintf(stderr, "iconmake: a picture in %s is smaller than its grid or empty\n", args.images.c_str());
        status = 1;
    }
    SDL_Surface* canvas = nullptr;
    const bool svg = EndsWith(args.out, ".svg");
    int size = args.size;
    if (status == 0 && svg) {
        // The smallest square that holds the group at scale 1 with its margin.
        const int teamWidth = sleigh.area.w + 1 + reindeer.area.w;
        const int groupHeight = (sleigh.area.h > reindeer.area.h ? sleigh.area.h : reindeer.area.h) + 2 + gift.area.h;
        size = (teamWidth > groupHeight ? teamWidth : groupHeight) + 2;
    }
    if (status == 0) {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        if (canvas == nullptr) status = 1;
    }
    if (status == 0) {
        SDL_FillRect(canvas, nullptr, 0);  // fully transparent
        // The team flies to the right: the sleigh, a pixel of harness gap, the reindeer, on a
        // common bottom line; the gift falls below the middle of the sleigh. The group is drawn
        // at the largest whole-number scale that leaves a pixel of margin round it, centred.
        // Where the group does not fit even at scale 1 (the smallest menu sizes), the gift
        // alone stands for the game, without a margin, so every size stays whole pixels of
        // the art.
        const int gap = 1;
        const int teamWidth = sleigh.area.w + gap + reindeer.area.w;
        const int teamHeight = sleigh.area.h > reindeer.area.h ? sleigh.area.h : reindeer.area.h;
        const int groupHeight = teamHeight + gap * 2 + gift.area.h;
        const int scale = LargestScale(size, teamWidth, groupHeight, 1);
        if (scale >= 1) {
            const SDL_Point origin{(size - teamWidth * scale) / 2, (size - groupHeight * scale) / 2};
            Stamp(canvas, sleigh, origin, 0, teamHeight - sleigh.area.h, scale);
            Stamp(canvas, reindeer, origin, sleigh.area.w + gap, teamHeight - reindeer.area.h, scale);
            Stamp(canvas, gift, origin, (sleigh.area.w - gift.area.w) / 2, teamHeight + gap * 2, scale);
        } else {
            const int giftScale = LargestScale(args.size, gift.area.w, gift.area.h, 0);  // edge to edge at 16
            if (giftScale < 1) {
                std::fprintf(stderr, "iconmake: %d pixels is too small even for the gift alone\n", args.size);
                status = 1;
            } else {
                const SDL_Point origin{(args.size - gift.area.w * giftScale) / 2,
                                       (args.size - gift.area.h * giftScale) / 2};
                Stamp(canvas, gift, origin, 0, 0, giftScale);
            }
        }
    }
    if (status == 0) {
        if (svg) {
            if (!WriteSvg(canvas, args.size, args.out)) {
                std::fprintf(stderr, "iconmake: cannot write %s\n", args.out.c_str());
                status = 1;
            }
        } else if (IMG_SavePNG(canvas, args.out.c_str()) != 0) {
            std::fprintf(stderr, "iconmake: cannot write %s: %s\n", args.out.c_str(), SDL_GetError());
            status = 1;
        }
    }
    SDL_FreeSurface(canvas);
    SDL_FreeSurface(sleighSheet);
    SDL_FreeSurface(reindeerSheet);
    SDL_FreeSurface(giftSheet);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::fprintf(stderr, "usage: iconmake --images <Resource/image> --out <file.png> --size <pixels>\n");
        return 2;
    }
    return Run(args);
}
