/*
 * Drives a HeadlessLoop by hand and checks its frame count, its clock, its role as the current
 * loop and its record of errors that escape from handlers.
 */
#include "levelrun/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using levelrun::HeadlessLoop;

TEST(HeadlessLoop, EachStepPlaysExactlyOneFrameOfTheGivenLength) {
    // The lengths mix values with no exact binary form, such as 0.1 and 1/7, with very short and
    // very long frames, where rounding could skip or double a frame.
    for (const double dt : {1.0 / 60, 0.1, 1.0 / 7, 0.013, 2.5, 1e-6}) {
        SCOPED_TRACE(dt);
        HeadlessLoop loop(dt);
        std::uint64_t calls = 0;
        double seconds = 0;
        loop.loop().addFrameHandler([&](double elapsed) {
            ++calls;
            seconds += elapsed;
        });
        const std::uint64_t steps = 20000;
        // Only the first wrong step is kept, so a drift gives one report and not thousands.
        std::uint64_t firstMiss = 0;
        for (std::uint64_t n = 1; n <= steps; ++n) {
            loop.step();
            if (firstMiss == 0 && (loop.frame() != n || calls != n))
                firstMiss = n;
        }
        EXPECT_EQ(firstMiss, 0u);
        EXPECT_NEAR(seconds, steps * dt, steps * dt * 1e-9);
        // The clock runs in milliseconds and has a tighter bound than the sum above, which gathers
        // rounding over 20000 additions. At 0.1 s a step it must read 2000000 within 0.000002.
        EXPECT_NEAR(loop.loop().now(), steps * dt * 1000, steps * dt * 1000 * 1e-12);
    }
}

TEST(HeadlessLoop, IsCurrentWhileItLivesAndKeepsEscapedErrors) {
    rt::Loop* before = &rt::Loop::current();
    {
        HeadlessLoop loop(1.0 / 60);
        EXPECT_EQ(&rt::Loop::current(), &loop.loop());
        loop.loop().setTimeout(0, [] { throw std::runtime_error("timer: boom"); });
        loop.loop().addFrameHandler([](double) { throw std::logic_error("frame: boom"); });
        // The flush runs the due timer and the step then runs the frame handler, which fixes the
        // order of the two recorded errors. Neither exception may reach the test.
        loop.flush();
        loop.step();
        EXPECT_EQ(loop.errors(), (std::vector<std::string>{"timer: boom", "frame: boom"}));
    }
    EXPECT_EQ(&rt::Loop::current(), before);
}

} // namespace
