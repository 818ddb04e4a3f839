// The board tests' fixture: the toolkit's headless display on a manual clock, the log's lines, the
// edition's board geometry (114-pixel cells touching), and a board window of a level document on
// the stage, over an edition run built headless and the doubles of BoardDoubles.
#pragma once

#include "boardview/support/BoardDoubles.h"
#include "match3/controller/game/seams/NullCMain.h"
#include "match3/model/game/GridRect.h"
#include "orvane/utils/Value.h"
#include "ui/UiTestSupport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {
class Game;
class Grid;
class VGrid;
class VGridLayers;
} // namespace match3
namespace pwk {
class CGameRunnerPWK;
}

namespace board_test {

// A level document: width × height cells, each given by cellAt (default: a random ordinary gem),
// five colours, 30 moves, and the extra members.
orvane::Value boardDocument(unsigned width, unsigned height,
                            const std::function<orvane::Value(unsigned x, unsigned y)>& cellAt = {},
                            orvane::Value extra = orvane::Value::object());

// The named display objects below the root, one a line, indented by depth: the name, "@x,y" when
// not at the origin, "sx" and "r" of a stretched or turned one, and the rectangle of a mask.
std::string dumpTree(const rt::DisplayObject& root);
// Whether every mask between the object and the ancestor leaves some of the object to be seen.
bool shownThroughMasks(const rt::DisplayObject& object, const rt::DisplayObject& ancestor);
// x, y, width, height.
std::string rectText(const rt::Rectangle& rect);

class BoardTest : public ui_test::DisplayTest {
protected:
    BoardTest();
    ~BoardTest() override;

    // Builds an edition run of the document and its board window, on the stage; a viewport given
    // replaces the one the run's camera chose before the window is set up.
    void build(orvane::Value document, std::optional<match3::GridRect> viewport = std::nullopt);

    match3::Grid& grid() const;
    match3::VGridLayers& layers() const;
    std::size_t logCount(std::string_view text) const;

    std::vector<std::string> lines;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    match3::NullCMain main;
    std::shared_ptr<pwk::CGameRunnerPWK> run;
    std::shared_ptr<match3::Game> game;
    std::shared_ptr<TestVCGem> vcgem;
    std::shared_ptr<TestVCCell> vccell;
    std::shared_ptr<match3::VGrid> vgrid;
};

} // namespace board_test
