/*
 * Checks how rt::FakeMixer times its sounds, hands out channels, limits volume and reports
 * failures. ManualLoop is the clock: a test starts a sound, moves time on with advance and then
 * reads the channel, so the figures come out exact. Most expectations follow from the fixture's
 * two channels and its sound of 1000 ms.
 */
#include "testing/runtime/sound/FakeMixer.h"
#include "common/ManualLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class FakeMixerTest : public ::testing::Test {
protected:
    // Declared before the mixer, so the clock exists first and is destroyed last.
    testing_support::ManualLoop loop;
    rt::FakeMixer mixer{2};
    std::shared_ptr<const rt::SoundData> second = mixer.makeSound(1000);

    // Counts the completions of a channel.
    std::shared_ptr<int> completions(const std::shared_ptr<rt::SoundChannel>& channel) {
        // The listener shares ownership of the count, so it stays valid whichever of channel and
        // test lets go first.
        auto n = std::make_shared<int>(0);
        channel->signalComplete.add([n] { ++*n; });
        return n;
    }
};

TEST_F(FakeMixerTest, OffsetAndLoopsSetWhereItPlaysAndWhenItEnds) {
    struct Case {
        double startMs;
        int loops;
        double endsAfterMs; // the channel is still playing 1 ms before
        double positionAfter100;
    };
    // loops counts the passes after the first, so the end comes after (loops + 1) * (1000 -
    // offset): for 600 and 1 that is 2 * 400 = 800.
    const Case cases[] = {
        {0, 0, 1000, 100}, {250, 0, 750, 350},  {600, 1, 800, 700}, // each pass from the offset: 400 ms twice
        {0, 2, 3000, 100}, {-50, 0, 1000, 100},                     // a negative offset is the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startMs << " loops " << c.loops);
        auto channel = mixer.play(*second, c.startMs, c.loops);
        ASSERT_TRUE(channel);
        auto done = completions(channel);
        loop.advance(100);
        EXPECT_DOUBLE_EQ(channel->positionMs(), c.positionAfter100);
        // With the 100 already gone this stops 1 ms short of the end: for an offset of 250, 100 +
        // 649 = 749 of 750.
        loop.advance(c.endsAfterMs - 101);
        EXPECT_TRUE(channel->isPlaying());
        EXPECT_EQ(*done, 0);
        loop.advance(1);
        EXPECT_TRUE(channel->isComplete());
        EXPECT_EQ(*done, 1);
        EXPECT_DOUBLE_EQ(channel->positionMs(), 1000);
    }
    loop.advance(10000);
    // One entry per call of play; further passes of a loop add none.
    EXPECT_EQ(mixer.plays().size(), std::size(cases));
    EXPECT_EQ(mixer.plays()[1].startMs, 250);
    EXPECT_EQ(mixer.plays()[2].loops, 1);
}

TEST_F(FakeMixerTest, PassesWrapAroundToTheOffset) {
    auto channel = mixer.play(*second, 600, 3);
    loop.advance(500); // one pass of 400 ms, then 100 ms into the next
    EXPECT_DOUBLE_EQ(channel->positionMs(), 700);
}

TEST_F(FakeMixerTest, StoppedChannelsNeverCompleteAndFreeTheirChannel) {
    auto channel = mixer.play(*second);
    auto done = completions(channel);
    loop.advance(300);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(mixer.channelsInUse(), 0);
    loop.advance(5000);
    EXPECT_EQ(*done, 0);
    EXPECT_FALSE(channel->isComplete());
    // The position stays where the stop came, although 5000 ms have passed since.
    EXPECT_DOUBLE_EQ(channel->positionMs(), 300);
    channel->stop(); // twice is harmless
}

TEST_F(FakeMixerTest, NoChannelWhenAllAreBusyUntilOneEnds) {
    auto shortOne = mixer.play(*mixer.makeSound(200));
    {
        auto dropped = mixer.play(*second); // nobody keeps it: it still plays to its end
    }
    EXPECT_EQ(mixer.channelsInUse(), 2);
    EXPECT_EQ(mixer.play(*second), nullptr);
    // The refused play is not recorded.
    EXPECT_EQ(mixer.plays().size(), 2u);
    loop.advance(200);
    EXPECT_TRUE(shortOne->isComplete());
    EXPECT_NE(mixer.play(*second), nullptr);
    // Now at 1000 ms: the dropped sound has just ended, while the one started at 200 still has 200
    // to go.
    loop.advance(800);
    EXPECT_EQ(mixer.channelsInUse(), 1);
    mixer.stopAll();
    EXPECT_EQ(mixer.channelsInUse(), 0);
}

TEST_F(FakeMixerTest, AnOffsetPastTheEndCompletesFromTheNextLoopEvent) {
    auto channel = mixer.play(*second, 1500);
    ASSERT_TRUE(channel);
    auto done = completions(channel); // listening after the play still hears it
    // Had play reported the end on the spot, no listener could have been there to hear it.
    EXPECT_EQ(*done, 0);
    loop.flush();
    EXPECT_EQ(*done, 1);
    EXPECT_DOUBLE_EQ(channel->positionMs(), 1000);
}

TEST_F(FakeMixerTest, VolumeIsKeptInRangeAndDeviceFailuresThrow) {
    auto loud = mixer.play(*second, 0, 0, 1.5);
    EXPECT_DOUBLE_EQ(loud->volume(), 1);
    loud->setVolume(-1);
    EXPECT_DOUBLE_EQ(loud->volume(), 0);
    loud->stop();

    // Affects one play only, and shows as an exception, unlike the null that means all channels
    // are busy.
    mixer.failNextPlay("device lost");
    try {
        mixer.play(*second);
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "device lost");
    }
    EXPECT_NE(mixer.play(*second), nullptr);
}

TEST_F(FakeMixerTest, SoundsItDidNotMakeTakeTheirDecodedOrDefaultLength) {
    // Has no decoded chunk, just bytes, so the default length set below applies.
    rt::SoundData undecoded{nullptr, "bytes"};
    mixer.setDefaultLengthMs(300);
    EXPECT_DOUBLE_EQ(mixer.lengthMs(undecoded), 300);
    auto channel = mixer.play(undecoded);
    loop.advance(300);
    EXPECT_TRUE(channel->isComplete());
}

TEST(Mixer, CurrentIsTheOneSet) {
    rt::FakeMixer fake;
    rt::Mixer::setCurrent(&fake);
    EXPECT_EQ(&rt::Mixer::current(), &fake);
    // fake is a local and setCurrent was given its address, so leaving it set would leave later
    // code with a dangling pointer.
    rt::Mixer::setCurrent(nullptr);
}

} // namespace
