// The track drawn by storyrun shot over the repository's content and asset pack: zone 1 at its
// start above the lower cloud edge as the game shows it, and as the story editor shows it with the
// side bands, one selected entity with its label, silhouette, frame and ground lines and one with
// its frame and lines.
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

// The game's view of zone 1 after the travel: its painted tiles, its pictures as boxes standing on
// their tips in depth order, and the fountain's skeleton.
TEST(TrackShotScreenshot, ZoneOneAsTheTravelShowsIt) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "shot.png";
    std::istringstream in;
    std::ostringstream out, err;
    const int code = storyrun::Cli::run({"shot", "--content", (screenshot_assets::kSource / "content").string(),
                                         "--zone", "1", "--out", file.string(), "--dump"},
                                        in, out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::string dump = out.str();
    for (const char* line : {"tile \"track/backgrounds/zone_1_background_0\" y 0\n",
                             "tile \"track/backgrounds/zone_1_background_1\" y 1434.375\n",
                             "tile \"track/backgrounds/zone_1_background_2\" y 2874.375\n",
                             "entity \"stall#1\" layer 0 at 460, 1250 tip 8, -12\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
    // Drawn back to front: the path's layer -1 first, the lamps' layer 1 last, the tree lower on
    // the screen in front of the one above it.
    const auto at = [&dump](const char* id) { return dump.find(std::string("entity \"") + id + "\""); };
    EXPECT_LT(at("path#1"), at("bakery#1"));
    EXPECT_LT(at("tree#2"), at("tree#1"));
    EXPECT_LT(at("hero\\\\skeleton#1"), at("lamp#1")) << "the dump escapes backslashes";
    const rt::BitmapData shot = rt::BitmapCodec::decode(screenshot_assets::readFile(file));
    ASSERT_EQ(shot.width, 1080u);
    ASSERT_EQ(shot.height, 1920u);
    screenshot_assets::expectGolden("track_zone1", shot);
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
