// The fade of a scene: one step a frame towards black while leaving, towards full view otherwise.
#include "framework/Fade.h"

#include <gtest/gtest.h>

namespace {

struct FadeCase {
    int level;
    bool leaving;
    int inStep;
    int outStep;
    int next;
};

TEST(Fade, StepsTowardsItsEndAndStopsThere) {
    // The step is taken first and the result clamped after it. 248 + 8 = 256 is cut to 255, and 3
    // - 4 = -1 is raised to 0. Clamping first would turn -20 into 8 and 400 into 251.
    const FadeCase cases[] = {
        {0, false, 8, 4, 8},      {248, false, 8, 4, 255},  {255, false, 8, 4, 255},
        {96, true, 8, 8, 88},     {3, true, 8, 4, 0},       {0, true, 8, 4, 0},
        {255, true, 8, 4, 251},   {-20, false, 8, 4, 0},    {400, true, 8, 4, 255},
    };
    for (const FadeCase& c : cases) {
        EXPECT_EQ(Framework::StepFade(c.level, c.leaving, c.inStep, c.outStep), c.next)
            << c.level << (c.leaving ? " leaving" : " entering");
    }
}

TEST(Fade, ClampHoldsALevelWithinBlackAndFullView) {
    // Each limit is tried with its neighbours, so an off-by-one bound fails.
    const int cases[][2] = {{-1, 0}, {0, 0}, {128, 128}, {254, 254}, {255, 255}, {256, 255}};
    for (const auto& c : cases) EXPECT_EQ(Framework::ClampFade(c[0]), c[1]) << c[0];
}

}  // namespace
