// The board's floor as levelrun --view draws it before play: the edition's tiles over the
// repository's asset pack, with holes, corridors, inner and outer corners and conveyor arrows; the
// gems are still plain white squares. With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "ScreenshotFiles.h"
#include "common/TempDir.h"
#include "levelrun/Cli.h"
#include "runtime/display/BitmapCodec.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(BoardTilesScreenshot, TheEditionsTilesOfABoardWithHolesCorridorsAndConveyors) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "shot.png";
    std::istringstream in;
    std::ostringstream out, err;
    const auto& root = screenshot_assets::kSource;
    const int code =
        levelrun::Cli::run({(root / "tests/fixtures/shots/board_tiles.json").string(), "--view", "--no-play",
                            "--shot-at", "0", "--out", file.string(), "--assets", (root / "assets").string()},
                           in, out, err);
    ASSERT_EQ(code, 0) << err.str();
    const rt::BitmapData shot = rt::BitmapCodec::decode(screenshot_assets::readFile(file));
    ASSERT_EQ(shot.width, 540u);
    ASSERT_EQ(shot.height, 960u);
    screenshot_assets::expectGolden("board_tiles", shot);
}

} // namespace
