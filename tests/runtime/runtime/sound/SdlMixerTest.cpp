#include "runtime/sound/SdlMixer.h"
#include "common/ManualLoop.h"
#include "common/SourceRoot.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// 500 ms of a 440 Hz tone at amplitude 8000, 22050 Hz mono, encoded by lame
// (tests/fixtures/sound/make-tone.sh).
std::string toneBytes() {
    const auto path = testsupport::fixturesRoot() / "sound" / "tone.mp3";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int peakOf(const Mix_Chunk& chunk) {
    int peak = 0;
    for (Uint32 i = 0; i + 1 < chunk.alen; i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, chunk.abuf + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

class SdlMixerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }

    testing_support::ManualLoop loop;
};

TEST_F(SdlMixerTest, DecodesAnMp3IntoTheTone) {
    auto sound = rt::SdlMixer::decode(toneBytes());
    ASSERT_TRUE(sound->available()) << "the dummy audio driver should always open";
    EXPECT_TRUE(sound->bytes.empty());
    // The encoder pads the stream by up to a few frames of silence.
    EXPECT_GE(sound->lengthMs(), 495);
    EXPECT_LT(sound->lengthMs(), 620);
    Uint16 format = 0;
    int frequency = 0, channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(SDL_AUDIO_BITSIZE(format), 16);
    EXPECT_NEAR(peakOf(*sound->chunk), 8000, 1200);

    try {
        rt::SdlMixer::decode("definitely not a sound");
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("decode: ", 0), 0u) << e.what();
    }
}

TEST_F(SdlMixerTest, PlaysFromAnOffsetOnFreeChannelsAndReportsTheEnd) {
    rt::SdlMixer mixer(2);
    ASSERT_TRUE(mixer.available());
    ASSERT_EQ(mixer.channels(), 2);
    auto sound = rt::SdlMixer::decode(toneBytes());
    const double length = sound->lengthMs();

    auto tail = mixer.play(*sound, length - 60);
    ASSERT_TRUE(tail);
    EXPECT_NEAR(tail->startMs(), length - 60, 1);
    auto looping = mixer.play(*sound, 0, 99999);
    ASSERT_TRUE(looping);
    EXPECT_EQ(mixer.play(*sound), nullptr); // both channels busy

    int completions = 0;
    tail->signalComplete.add([&] { ++completions; });
    looping->signalComplete.add([&] { ++completions; });
    looping->stop();
    EXPECT_FALSE(looping->isPlaying());
    auto again = mixer.play(*sound, 0, 0, 0.25);
    ASSERT_TRUE(again); // the stopped one freed its channel
    again->stop();

    // The device plays in real time: the manual clock is moved along with it until the tail
    // has been heard to its end. The bound only keeps a broken device from hanging the test.
    loop.advance(60);
    for (int i = 0; i < 1000 && !tail->isComplete(); ++i) {
        SDL_Delay(5);
        loop.advance(10);
    }
    EXPECT_TRUE(tail->isComplete());
    EXPECT_EQ(completions, 1); // stopped channels never complete
}

} // namespace
