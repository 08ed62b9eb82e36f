/*
 * Turns an int into comma-grouped text by building it backwards in a local buffer, then copying it
 * out in reading order.
 */
#include "framework/ScoreText.h"

#include <cstdint>

namespace Framework {

void FormatScore(int value, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    char reversed[32];
    int length = 0;
    // Widened before negating, since the lowest int has no positive int counterpart.
    std::int64_t rest = value < 0 ? -static_cast<std::int64_t>(value) : value;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed[length++] = ',';
        reversed[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
        ++digits;
    } while (rest > 0);
    if (value < 0) reversed[length++] = '-';
    std::size_t at = 0;
    while (length > 0 && at + 1 < size) out[at++] = reversed[--length];
    out[at] = '\0';
}

}  // namespace Framework
