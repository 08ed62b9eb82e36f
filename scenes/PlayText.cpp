#include "scenes/PlayText.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Platform.h"

namespace Scene {

void Say(int x, int y, unsigned colour, const char* text) {
    const unsigned black = Platform::MakeColor(0, 0, 0);
    Platform::DrawTextEdged(x + 1, y + 1, text, black, black);
    Platform::DrawTextEdged(x, y, text, colour, black);
}

void SayF(int x, int y, unsigned colour, const char* format, ...) {
    char text[160];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Say(x, y, colour, text);
}

}  // namespace Scene
