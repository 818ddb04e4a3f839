// Boards as levelrun --view draws them, over the repository's asset pack, at half the design size.
// With ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "ScreenshotFiles.h"
#include "common/TempDir.h"
#include "levelrun/Cli.h"
#include "runtime/display/BitmapCodec.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The level runner's shot of the level with the options given, held against the golden.
void expectLevelShot(const std::string& level, const std::vector<std::string>& options, const std::string& golden,
                     int exitCode = 0) {
    testing_support::TempDir folder;
    const auto file = folder.path() / "shot.png";
    std::istringstream in;
    std::ostringstream out, err;
    const auto& root = screenshot_assets::kSource;
    std::vector<std::string> args{(root / level).string()};
    args.insert(args.end(), options.begin(), options.end());
    for (const std::string& more :
         {std::string("--out"), file.string(), std::string("--assets"), (root / "assets").string()})
        args.push_back(more);
    const int code = levelrun::Cli::run(args, in, out, err);
    ASSERT_EQ(code, exitCode) << err.str();
    const rt::BitmapData shot = rt::BitmapCodec::decode(screenshot_assets::readFile(file));
    ASSERT_EQ(shot.width, 540u);
    ASSERT_EQ(shot.height, 960u);
    screenshot_assets::expectGolden(golden, shot);
}

void expectBoardShot(const std::string& fixture, const std::string& golden) {
    expectLevelShot("tests/fixtures/shots/" + fixture, {"--view", "--no-play", "--shot-at", "0"}, golden);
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

// The engine's plain skins: discs by colour, the powers' keys on black, boxes by their lives,
// wrappers, the multi-cell block, a chest.
TEST(BoardScreenshot, TheEnginesPlainSkinsOfEveryKindOfGem) {
    expectLevelShot("content/level/6.json", {"--view", "engine", "--no-play", "--shot-at", "0"}, "board_plain_skins");
}

// The edition's knife half way through its death: the vertical line set off by a tap at 0.033 s,
// its first victims let go at 0.35 s, its 0.6 s animation in the foreground.
TEST(BoardScreenshot, TheEditionsKnifeHalfWayThroughItsDeath) {
    expectLevelShot("content/level/2.json", {"--view", "--moves", "tap:1,3", "--shot-at", "0.333"}, "board_knife_death",
                    2);
}

// The edition's opening of a level with every obstacle skin: fruit, boxes, a jelly, the acorn,
// the collectible, powers, the gift; the header and footer bars over the game background.
TEST(BoardScreenshot, TheEditionsSkinsOfEveryKindOfGemUnderItsBars) {
    expectLevelShot("content/level/6.json", {"--view", "--no-play", "--shot-at", "0"}, "board_edition_skins");
}

// A won level's final scene near the end of its timeline: the screen darkened to 70 % over the
// board and the bars, "end_level" playing in the middle; the runner then taps it.
TEST(BoardScreenshot, TheEditionsFinalSceneOfAWonLevel) {
    expectLevelShot("content/level/2.json", {"--view", "--seed", "2", "--auto", "200", "--shot-at", "31.6"},
                    "board_final_scene");
}

} // namespace
