// The track as the story editor shows it, drawn by storyrun shot over the repository's content
// and asset pack: zone 1 at its start above the lower cloud edge, the side bands, one selected
// entity with its label, silhouette, frame and ground lines and one with its frame and lines.
// With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "ScreenshotFiles.h"
#include "common/TempDir.h"
#include "runtime/display/BitmapCodec.h"
#include "storyrun/Cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(TrackShotScreenshot, TheEditorsOverlaysOnZoneOne) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "shot.png";
    std::istringstream in;
    std::ostringstream out, err;
    const int code =
        storyrun::Cli::run({"shot", "--content", (screenshot_assets::kSource / "content").string(), "--zone", "1",
                            "--editor", "--select", "stall#1,tree#1", "--out", file.string(), "--dump"},
                           in, out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::string dump = out.str();
    EXPECT_NE(dump.find("content 1440 x 5400\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("zone \"1\" y 1260 to 4140\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("edge lower y 3960 height 1440\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("scale 0.75 to 6 at 0.75\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("bands 54 wide, visible yes\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("label \"stall#1(market,stalls)\" y -200"), std::string::npos) << dump;
    const rt::BitmapData shot = rt::BitmapCodec::decode(screenshot_assets::readFile(file));
    ASSERT_EQ(shot.width, 1080u);
    ASSERT_EQ(shot.height, 1920u);
    screenshot_assets::expectGolden("track_editor_overlay", shot);
}

TEST(TrackShotScreenshot, BadArgumentsAreRefusedBeforeAnythingIsDrawn) {
    std::istringstream in;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"shot", "--out", "x.png"},
                                                 {"shot", "--zone", "1"},
                                                 {"shot", "--zone", "1", "--out", "x.png", "--size", "0x10"},
                                                 {"shot", "--zone", "../1", "--out", "x.png"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(storyrun::Cli::run(args, in, out, err), 64) << args.back();
    }
}

} // namespace
