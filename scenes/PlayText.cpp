/*
 * Writes play-screen messages by drawing the same string several times at small offsets, black
 * copies first and the coloured one last so that it stays on top. The printf-style variants format
 * into a fixed buffer and hand the result to their plain counterpart, so both forms look alike.
 * Nothing is kept between calls.
 */
#include "scenes/PlayText.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Platform.h"

namespace Scene {
namespace {

// A line formatted into a buffer on the stack (no allocation while playing), then said.
__attribute__((format(printf, 5, 0))) void SayFormatted(void (*say)(int, int, unsigned, const char*), int x, int y,
                                                        unsigned colour, const char* format, std::va_list args) {
    char text[160];
    // At most 159 characters and the terminator fit; vsnprintf cuts longer text there.
    std::vsnprintf(text, sizeof text, format, args);
    say(x, y, colour, text);
}

}  // namespace

void Say(int x, int y, unsigned colour, const char* text) {
    const unsigned black = Platform::MakeColor(0, 0, 0);
    Platform::DrawTextEdged(x + 1, y + 1, text, black, black);
    Platform::DrawTextEdged(x, y, text, colour, black);
}

void SayF(int x, int y, unsigned colour, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    SayFormatted(Say, x, y, colour, format, args);
    va_end(args);
}

void SayOutlined(int x, int y, unsigned colour, const char* text) {
    const unsigned black = Platform::MakeColor(0, 0, 0);
    constexpr int Around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : Around) Platform::DrawTextEdged(x + step[0], y + step[1], text, black, black);
    // This diagonal copy reaches the lower right, where none of the four straight steps goes.
    Platform::DrawTextEdged(x + 1, y + 1, text, black, black);
    Platform::DrawTextEdged(x, y, text, colour, black);
}

void SayOutlinedF(int x, int y, unsigned colour, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    SayFormatted(SayOutlined, x, y, colour, format, args);
    va_end(args);
}

}  // namespace Scene
