/*
 * Holds the renderer's named scenes against their golden images, then tests the comparison itself
 * on small made-up pictures. The scene tests are generated from the list of scene names and draw
 * through one capture object, which the suite creates before its first test and drops after its
 * last. The test of the comparison keeps its golden and output in a temporary folder, so it leaves
 * the real goldens alone.
 */
#include "common/TempDir.h"
#include "runtime/display/BitmapCodec.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"
#include "screenshot/ScreenshotScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;

// Captures of mismatches and their diffs go beside the test's output.
std::filesystem::path failures() {
    return std::filesystem::current_path() / "screenshot-failures";
}

class Screenshots : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {
        capture = std::make_unique<screenshot::Capture>(kSource / "tests/fixtures/screenshot");
    }
    // Frees the capture while the test program is still running, rather than among the static
    // objects at exit.
    static void TearDownTestSuite() { capture.reset(); }
    static std::unique_ptr<screenshot::Capture> capture;
};
std::unique_ptr<screenshot::Capture> Screenshots::capture;

} // namespace

TEST_P(Screenshots, MatchTheirGoldens) {
    const auto outcome =
        screenshot::GoldenCheck::check(screenshot::ScreenshotScenes::goldenName(GetParam()), capture->take(GetParam()),
                                       kSource / "tests/golden", failures());
    EXPECT_TRUE(outcome.matches) << GetParam() << ": " << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (screenshot --update rewrites the goldens once a change is meant)";
}

// Each test takes its scene's name as suffix, so the names must be unique and hold only letters,
// digits and underscores. The filter in MachineFontsTest.cpp relies on the prefix "Scenes".
INSTANTIATE_TEST_SUITE_P(Scenes, Screenshots, ::testing::ValuesIn(screenshot::ScreenshotScenes::names()),
                         [](const auto& info) { return info.param; });

TEST(ScreenshotCheck, AMismatchWritesTheCaptureAndADiffThatMarksIt) {
    testing_support::TempDir temp;
    const std::filesystem::path& dir = temp.path();
    rt::BitmapData golden = rt::BitmapCodec::filled(20, 10, 0x336699, 255);
    screenshot::GoldenCheck::update("plain", golden, dir);

    struct Case {
        const char* what;
        int changed; // pixels set to white
        int channel; // step added to every pixel's red
        bool matches;
    };
    const std::vector<Case> cases = {
        {"identical", 0, 0, true},
        {"every pixel off by a few steps", 0, 6, true},
        {"every pixel off by more", 0, 20, false},
        {"one pixel of 200 far off (within the share)", 1, 0, true},
        {"a block of pixels far off", 12, 0, false},
    };
    for (const Case& c : cases) {
        // Without this, a file left by a failing case could break the next matching case, which
        // expects no capture.
        std::filesystem::remove_all(dir / "out");
        rt::BitmapData actual = golden;
        // Steps from red to red through the RGBA bytes: 0x33 is the golden's own red, so a step of
        // 20 turns 51 into 71.
        for (std::size_t i = 0; i < actual.rgba.size(); i += 4)
            actual.rgba[i] = static_cast<std::uint8_t>(0x33 + c.channel);
        // Whitens pixels from the top left on: 1 of 200 is 0.5 %, under the 1 % allowed below,
        // while 12 are 6 %.
        for (int i = 0; i < c.changed; ++i)
            std::fill_n(&actual.rgba[static_cast<std::size_t>(i) * 4], 4, 0xFF);
        screenshot::ImageDiff::Tolerance tolerance;
        tolerance.fraction = 0.01; // 2 of 200
        const auto outcome = screenshot::GoldenCheck::check("plain", actual, dir, dir / "out", tolerance);
        EXPECT_EQ(outcome.matches, c.matches) << c.what << ": " << outcome.message;
        EXPECT_EQ(std::filesystem::exists(dir / "out" / "plain.actual.png"), !c.matches) << c.what;
        if (!c.matches) {
            const auto diff = rt::BitmapCodec::decode([&] {
                std::ifstream in(outcome.diff, std::ios::binary);
                return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            }());
            // Both failing cases change the first pixel, so the diff must mark it.
            EXPECT_EQ(diff.pixel(0, 0), 0xFF0000FFu) << c.what; // marked red
        }
    }
    // A capture of another size never matches; neither does a missing golden.
    EXPECT_FALSE(
        screenshot::GoldenCheck::check("plain", rt::BitmapCodec::filled(20, 11, 0x336699, 255), dir, dir / "out")
            .matches);
    EXPECT_FALSE(screenshot::GoldenCheck::check("missing", golden, dir, dir / "out").matches);
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / "missing.actual.png"));
}
