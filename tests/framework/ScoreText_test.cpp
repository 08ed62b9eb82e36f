// Scores as players read them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "framework/ScoreText.h"

namespace {

TEST(ScoreText, DigitsAreGroupedByThree) {
    // INT_MIN is in the table because its magnitude, 2147483648, does not fit in an int, so
    // negating it before taking digits would overflow.
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},           {7, "7"},           {999, "999"},       {1000, "1,000"},
        {7450, "7,450"},    {12345, "12,345"},  {100000, "100,000"}, {1234567, "1,234,567"},
        {-1200, "-1,200"},  {INT_MAX, "2,147,483,647"},              {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        char text[32];
        Framework::FormatScore(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

TEST(ScoreText, ASmallBufferIsCutShortAndTerminated) {
    // Filled with 'x' so that the terminator has to come from the call: "7,450" keeps three
    // characters and the fourth byte ends it.
    char text[4] = {'x', 'x', 'x', 'x'};
    Framework::FormatScore(7450, text, sizeof text);
    EXPECT_STREQ(text, "7,4");
    // A size of 1 leaves room for the terminator alone.
    Framework::FormatScore(7450, text, 1);
    EXPECT_STREQ(text, "");
}

}  // namespace
