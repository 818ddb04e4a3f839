// The tiles of a board: which textured tile each cell shows and how it is turned, from its side
// neighbours; the conveyor arrows; the plain tile's colours and bars; a tile outside a grid.
#include "match3/view/game/cells/VCellImage.h"
#include "boardview/support/BoardTest.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/cells/VCellTest.h"
#include "match3/view/game/grids/VGrid.h"
#include "pwk/view/game/cells/VCellPWK.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double PI = std::numbers::pi;

using Rows = std::vector<std::string>;

// A tile that counts its redraws.
template <class Base> class CountedTile : public Base {
public:
    using Base::Base;
    int updates = 0;
    void update() override {
        ++updates;
        Base::update();
    }
};

// The textured tile over a registry of one 128-pixel texture per key.
template <class Base> class KeyedTile : public CountedTile<Base> {
public:
    using CountedTile<Base>::CountedTile;

    std::map<std::string, std::shared_ptr<rt::Texture>> textures;

    std::shared_ptr<rt::Texture> getCellTexture(const std::string& key) override {
        auto& texture = textures[key];
        if (!texture)
            texture = rt::Texture::empty(128, 128);
        return texture;
    }
};

// '#' an enabled cell, '.' a hole, a digit an enabled cell with that conveyor direction.
orvane::Value documentOf(const Rows& rows) {
    return board_test::boardDocument(static_cast<unsigned>(rows[0].size()), static_cast<unsigned>(rows.size()),
                                     [&rows](unsigned x, unsigned y) {
                                         const char c = rows[y][x];
                                         if (c == '.')
                                             return orvane::Value(nullptr);
                                         if (c >= '0' && c <= '4')
                                             return orvane::Value({{"convey", c - '0'}, {"gem", "?"}});
                                         return orvane::Value("?");
                                     });
}

class VCellImageTest : public board_test::BoardTest {
protected:
    // A run of the board, read in editor mode so that no start move is forced on tiny boards.
    match3::Grid& board(const Rows& rows) {
        plain = std::make_shared<match3::CGameRunMatch3>();
        auto played = std::make_shared<match3::Game>();
        played->level->levelData = documentOf(rows);
        plain->init(main, played, true);
        return *plain->game->grid;
    }
    template <class Tile = KeyedTile<match3::VCellImage>> std::shared_ptr<Tile> tileAt(int x, int y) {
        auto tile = std::make_shared<Tile>(*plain);
        tile->setup(*plain->game->grid->getCell(x, y));
        return tile;
    }

    std::shared_ptr<match3::CGameRun> plain;
};

TEST_F(VCellImageTest, EachCellShowsTheTileOfItsSideNeighboursTurnedToItsKeySide) {
    struct Row {
        const char* name;
        Rows rows;
        int x, y;
        std::string key;
        double rotation;
    };
    const Rows full{"####", "####", "####"};
    const std::vector<Row> table{
        {"top-left corner of a full board", full, 0, 0, "cell_2_a", -PI},
        {"its right neighbour", full, 1, 0, "cell_1_b", -PI},
        {"an inner cell", full, 1, 1, "cell_0_a", 0},
        {"the bottom-right corner", full, 3, 2, "cell_2_b", 0},
        {"the left edge", full, 0, 1, "cell_1_b", PI / 2},
        {"an isolated cell", {"...", ".#.", "..."}, 1, 1, "cell_4_a", 0},
        {"a horizontal corridor", {"...", "###", "..."}, 1, 1, "cell_2bis_a", 0},
        {"a vertical corridor", {".#.", ".#.", ".#."}, 1, 1, "cell_2bis_a", -PI / 2},
        {"a dead end open at the top", {".#.", ".#.", "..."}, 1, 1, "cell_3_a", 0},
        {"a hole with four enabled sides", {"###", "#.#", "###"}, 1, 1, "cell_corners_4", 0},
        {"a hole open only downwards", {"###", "#.#", "#.#"}, 1, 1, "cell_corners_2", 0},
        {"a hole in an inner corner", {"##.", "#..", "..."}, 1, 1, "cell_corners_1", 0},
        {"a hole between left and right only", {"...", "#.#", "..."}, 1, 1, "", 0},
        {"a hole with one side", {".#.", "...", "..."}, 1, 1, "", 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        board(row.rows);
        auto tile = tileAt(row.x, row.y);
        EXPECT_EQ(tile->imageKey, row.key);
        EXPECT_NEAR(tile->imageRotation, row.rotation, 1e-9);
        // The image shows what was chosen: the key's texture, or the theme's empty one for none.
        if (row.key.empty()) {
            EXPECT_EQ(tile->textures.count(row.key), 0u);
        } else {
            EXPECT_EQ(tile->image->texture(), tile->textures.at(row.key));
        }
        EXPECT_EQ(tile->image->texture(), tile->imageTexture);
    }
}

TEST_F(VCellImageTest, OnlyEnabledConveyorsLeadingLeftUpOrRightShowAnArrow) {
    match3::Grid& grid = board({"01234"});
    struct Row {
        int x;
        bool shown;
        double rotation;
    };
    for (const Row& row :
         std::vector<Row>{{0, false, 0}, {1, true, PI}, {2, true, -PI / 2}, {3, true, 0}, {4, false, 0}}) {
        SCOPED_TRACE(row.x);
        auto tile = tileAt(row.x, 0);
        EXPECT_EQ(tile->arrow->visible(), row.shown);
        if (row.shown) {
            EXPECT_NEAR(tile->arrow->rotation(), row.rotation, 1e-9);
        }
        // Drawn again as a hole, the same conveyor shows none.
        grid.getCell(row.x, 0)->isEnabled = false;
        tile->update();
        EXPECT_FALSE(tile->arrow->visible());
        grid.getCell(row.x, 0)->isEnabled = true;
    }
}

TEST_F(VCellImageTest, TilesStandAtTheirCellsCentreAtTheSizeOfTheirArt) {
    board({"###", "###"});
    auto image = tileAt(2, 1);
    EXPECT_EQ(image->x(), 2 * 114 + 57);
    EXPECT_EQ(image->y(), 114 + 57);
    // The first texture's width sets the scale; the edition's art is drawn for 128 pixels.
    EXPECT_DOUBLE_EQ(image->image->scaleX(), 114.0 / 128);
    auto edition = tileAt<KeyedTile<pwk::VCellPWK>>(0, 0);
    EXPECT_DOUBLE_EQ(edition->getScale(), 0.890625);
    // A later texture is drawn at the size of the first.
    EXPECT_DOUBLE_EQ(edition->image->width(), 114);
}

TEST_F(VCellImageTest, ATileWithoutAGridShowsTheInnerTileUnplacedAndFollowsNothing) {
    match3::Grid& grid = board({"###"});
    match3::Cell lone;
    lone.gridX = 2;
    lone.gridY = 3;
    auto tile = std::make_shared<KeyedTile<match3::VCellImage>>(*plain);
    tile->setup(lone);
    EXPECT_EQ(tile->imageKey, "cell_0_a");
    EXPECT_EQ(tile->x(), 0);
    EXPECT_EQ(tile->y(), 0);
    const int updates = tile->updates;
    grid.signalCellChanged.dispatch(grid.getCell(0, 0));
    EXPECT_EQ(tile->updates, updates);

    // A tile of the editor's grid follows the grid's changes until it is disposed.
    auto placed = tileAt(0, 0);
    const int before = placed->updates;
    grid.signalCellChanged.dispatch(grid.getCell(1, 0));
    EXPECT_EQ(placed->updates, before + 1);
    placed->dispose();
    grid.signalCellChanged.dispatch(grid.getCell(1, 0));
    EXPECT_EQ(placed->updates, before + 1);
}

TEST_F(VCellImageTest, ThePlainTileColoursItsStateAndPointsItsConveyorBarIntoTheTile) {
    match3::Grid& grid = board({"#3.", "###"});
    grid.getCell(0, 1)->isGenerator = true;
    grid.getCell(1, 1)->isTrigger = true;
    grid.getCell(1, 1)->isGenerator = true;
    grid.getCell(2, 1)->isOpen = false;
    struct Row {
        int x, y;
        std::uint32_t color;
        double alpha;
    };
    for (const Row& row : std::vector<Row>{{0, 0, 0xFFFFFF, 1},
                                           {0, 1, 0xD8FFA5, 1},
                                           {1, 1, 0xFFE1A4, 1},
                                           {2, 1, 0x999999, 1},
                                           {2, 0, 0x000000, 0.1}}) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        auto tile = tileAt<CountedTile<match3::VCellTest>>(row.x, row.y);
        auto* square = dynamic_cast<rt::Quad*>(tile->display.get());
        ASSERT_NE(square, nullptr);
        EXPECT_EQ(square->color(), row.color);
        EXPECT_DOUBLE_EQ(square->alpha(), row.alpha);
    }
    auto right = tileAt<CountedTile<match3::VCellTest>>(1, 0);
    ASSERT_NE(right->direction, nullptr);
    EXPECT_TRUE(right->direction->visible());
    EXPECT_EQ(right->direction->x(), 57);
    EXPECT_NEAR(right->direction->rotation(), PI, 1e-9);
    // A rebuilt flow graph draws the tile again.
    const int updates = right->updates;
    grid.signalPathsChanged.dispatch();
    EXPECT_EQ(right->updates, updates + 1);
}

} // namespace
