// The board tests' fixture: the toolkit's headless display on a manual clock, the log's lines, the
// edition's board geometry (114-pixel cells touching), and a board window of a level document on
// the stage, over an edition run built headless and the doubles of BoardDoubles.
#pragma once

#include "boardview/support/BoardDoubles.h"
#include "match3/controller/game/seams/NullCMain.h"
#include "match3/model/game/GridRect.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "ui/UiTestSupport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {
class CGameRun;
class Game;
class Grid;
class LevelResult;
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
// The first display object of that class at or below the root, depth first, or null.
template <class D> D* firstShown(rt::DisplayObject* root) {
    std::vector<rt::DisplayObject*> stack{root};
    while (!stack.empty()) {
        rt::DisplayObject* at = stack.back();
        stack.pop_back();
        if (auto* shown = dynamic_cast<D*>(at))
            return shown;
        if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(at))
            for (const auto& child : container->children())
                stack.push_back(child.get());
    }
    return nullptr;
}
// A named quad of that size, a stand-in for a part of a screen.
std::shared_ptr<rt::Quad> part(const char* name, double w, double h);
// Plays the run's hinted moves by scripted touches (put in place of the board's own adapter), a
// quarter second apart, until the result settles (at most 2000 rounds); the number of moves made,
// or -1 when the board stopped on a move it cannot make or before a result.
int playHintedMoves(match3::CGameRun& run, testing_support::ManualLoop& loop,
                    const orvane::Promise<std::shared_ptr<match3::LevelResult>>& result);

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
