// The story played by storyrun play over the repository's content and asset pack: the
// introduction's second line, Grandma speaking to the hero over the track, where the hero has
// just landed on the square, drawn offscreen.
// With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "ScreenshotFiles.h"
#include "common/TempDir.h"
#include "runtime/display/BitmapCodec.h"
#include "storyrun/Cli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

TEST(StoryPlayScreenshot, ALineWithTwoCharactersOverTheTrack) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "shot.png";
    std::istringstream in;
    std::ostringstream out, err;
    const int code =
        storyrun::Cli::run({"play", "--content", (screenshot_assets::kSource / "content").string(), "--paragraph", "1",
                            "--print", "steps", "--shot-at", "5.4", "--out", file.string()},
                           in, out, err);
    ASSERT_EQ(code, 0) << err.str();
    // The moment drawn is the second line's, a good half second after it started.
    const std::string printed = out.str();
    const auto line = printed.find("step d c1_intro_2 start ");
    ASSERT_NE(line, std::string::npos) << printed;
    const double start = std::atof(printed.c_str() + line + 24);
    EXPECT_GT(5.4, start + 0.5) << printed;
    EXPECT_LT(5.4, start + 1) << printed;
    const rt::BitmapData shot = rt::BitmapCodec::decode(screenshot_assets::readFile(file));
    ASSERT_EQ(shot.width, 1080u);
    ASSERT_EQ(shot.height, 1920u);
    screenshot_assets::expectGolden("story_dialogue", shot);
}

} // namespace
