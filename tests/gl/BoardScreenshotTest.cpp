// Boards as levelrun --view draws them before play, over the repository's asset pack, at half the
// design size; the gems are still plain white squares. With ORVANE_UPDATE_GOLDENS set, the captures
// become the goldens.
#include "ScreenshotFiles.h"
#include "common/TempDir.h"
#include "levelrun/Cli.h"
#include "runtime/display/BitmapCodec.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

void expectBoardShot(const std::string& fixture, const std::string& golden) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "shot.png";
    std::istringstream in;
    std::ostringstream out, err;
    const auto& root = screenshot_assets::kSource;
    const int code =
        levelrun::Cli::run({(root / "tests/fixtures/shots" / fixture).string(), "--view", "--no-play", "--shot-at", "0",
                            "--out", file.string(), "--assets", (root / "assets").string()},
                           in, out, err);
    ASSERT_EQ(code, 0) << err.str();
    const rt::BitmapData shot = rt::BitmapCodec::decode(screenshot_assets::readFile(file));
    ASSERT_EQ(shot.width, 540u);
    ASSERT_EQ(shot.height, 960u);
    screenshot_assets::expectGolden(golden, shot);
}

// The edition's tiles with holes, corridors, inner and outer corners and conveyor arrows.
TEST(BoardScreenshot, TheEditionsTilesOfABoardWithHolesCorridorsAndConveyors) {
    expectBoardShot("board_tiles.json", "board_tiles");
}

// Biscuit walls (one that breaks, one that never does), a teleporter's two funnels, chocolate
// spreaders and the three ice pops under their layers, one of them turned; the ice layers
// themselves are skeletons, which the level runner does not load.
TEST(BoardScreenshot, TheEditionsWallsFunnelsChocolateAndIcePops) {
    expectBoardShot("board_elements.json", "board_elements");
}

} // namespace
