#include <cstdint>

#include <gtest/gtest.h>

#include "FrameworkFixtures.h"

namespace {

using FrameworkFixtures::RecordingTest;

class FramePacingTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        app.frameTimer = new Framework::FrameTimer();
    }
    bool FrameDueAt(int milliseconds) {
        Platform::Recording::SetMilliseconds(milliseconds);
        return app.WaitNextFrame();
    }
};

TEST_F(FramePacingTest, FirstFrameIsDueAtOnceAndShowsOneFps) {
    EXPECT_TRUE(FrameDueAt(5000));
    EXPECT_EQ(app.fps, 1);
    EXPECT_EQ(app.frameTimer->lastFrameTime, 5000);
    EXPECT_EQ(app.frameTimer->lastSampleTime, 5000);
}

TEST_F(FramePacingTest, FramesComeSixteenMillisecondsAfterTheLastOneStarted) {
    struct Step {
        int now;
        bool due;
    };
    const Step steps[] = {
        {1000, true}, {1001, false}, {1015, false}, {1016, true},  // exactly 16 later
        {1040, true},                                              // late: not made up...
        {1055, false}, {1056, true},                               // ...the next is 16 after 1040
    };
    for (const Step& step : steps) {
        EXPECT_EQ(FrameDueAt(step.now), step.due) << "at " << step.now;
    }
    EXPECT_EQ(app.frameTimer->lastFrameTime, 1056);
}

TEST_F(FramePacingTest, FrameRateIsSampledOncePerSecond) {
    // A frame every 16 ms after a first one at 5000: the sample closes at 6008 with 63 frames,
    // the timer's limit of 62.5 frames per second.
    int now = 5000;
    EXPECT_TRUE(FrameDueAt(now));
    EXPECT_EQ(app.fps, 1);
    for (int i = 1; i < 63; ++i) {
        now += 16;
        EXPECT_TRUE(FrameDueAt(now));
        EXPECT_EQ(app.fps, 1) << "at " << now;
    }
    now += 16;
    EXPECT_TRUE(FrameDueAt(now));
    EXPECT_EQ(now, 6008);
    EXPECT_EQ(app.fps, 63);
    EXPECT_EQ(app.frameTimer->framesThisSecond, 0);
    EXPECT_EQ(app.frameTimer->lastSampleTime, 6008);
}

TEST_F(FramePacingTest, NoFrameWaitMakesEveryPassAFrame) {
    app.noFrameWait = true;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(FrameDueAt(100));
    EXPECT_EQ(app.frameTimer->lastFrameTime, 0);  // not kept without the timer
    EXPECT_EQ(app.frameTimer->framesThisSecond, 5);  // no sample before a second has passed
}

TEST_F(FramePacingTest, PacingSwitchedOffIgnoresTheTimer) {
    app.framePacing = false;
    EXPECT_TRUE(FrameDueAt(100));
    EXPECT_TRUE(FrameDueAt(100));
    EXPECT_TRUE(FrameDueAt(101));
}

TEST_F(FramePacingTest, ClockWrapDoesNotStallThePacing) {
    const int top = 0x7FFFFFFF;
    EXPECT_TRUE(FrameDueAt(top - 9));  // the last frame before the wrap, 10 ms before it
    EXPECT_FALSE(FrameDueAt(top));
    EXPECT_FALSE(FrameDueAt(4));       // 14 ms after that frame, across the wrap
    EXPECT_TRUE(FrameDueAt(6));        // 16 ms after it
    EXPECT_FALSE(FrameDueAt(21));
    EXPECT_TRUE(FrameDueAt(22));
    // The frame-rate sample carries on too: it closes a second after the one before the wrap.
    // The sample before the wrap was taken at -10 on the continued clock; it closes at 990.
    for (int now = 38; now < 998; now += 16) EXPECT_TRUE(FrameDueAt(now));
    EXPECT_EQ(app.fps, 1);
    EXPECT_TRUE(FrameDueAt(998));
    EXPECT_EQ(app.frameTimer->lastSampleTime, 998);
    EXPECT_EQ(app.fps, 63);  // the frames at 6, 22, 38 ... 998
}

TEST_F(FramePacingTest, TheSleepEndsWhenTheNextFrameIsDue) {
    struct Case {
        int lastFrame;
        int now;
        int sleep;
    };
    const int top = 0x7FFFFFFF;
    const Case cases[] = {
        {1000, 1000, 16}, {1000, 1005, 11}, {1000, 1015, 1}, {1000, 1016, 0}, {1000, 1040, 0},
        {top - 9, top, 7},  // 9 ms after the frame, just before the clock wraps
        {top - 9, 3, 3},    // 13 ms after it, across the wrap
        {top - 9, 6, 0},
    };
    // The clock's reading ms after `now`, wrapped as the clock wraps (at 2^31).
    const auto later = [](int now, int ms) {
        return static_cast<int>((static_cast<std::int64_t>(now) + ms) & 0x7FFFFFFF);
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(FrameDueAt(c.lastFrame));
        Platform::Recording::SetMilliseconds(c.now);
        EXPECT_EQ(app.MillisecondsToNextFrame(), c.sleep) << c.lastFrame << " then " << c.now;
        if (c.sleep > 0) {
            EXPECT_FALSE(FrameDueAt(later(c.now, c.sleep - 1))) << "a millisecond early";
            EXPECT_TRUE(FrameDueAt(later(c.now, c.sleep)));
        }
        app.frameTimer->lastFrameTime = -100000;  // the next case's frame is due at once
        app.frameTimer->lastSampleTime = -100000;
    }
}

TEST_F(FramePacingTest, WithoutTheTimerNothingIsSlept) {
    ASSERT_TRUE(FrameDueAt(1000));
    Platform::Recording::SetMilliseconds(1001);
    app.noFrameWait = true;
    EXPECT_EQ(app.MillisecondsToNextFrame(), 0);
    app.noFrameWait = false;
    app.framePacing = false;
    EXPECT_EQ(app.MillisecondsToNextFrame(), 0);
}

}  // namespace
