/*
 * Builds the board documents the tests feed to a run, puts a live board on the headless stage and
 * turns what is shown into text that can be compared. A test's call to build() fills the fixture's
 * run, game and window in that order, and the destructor takes the window down again. The cell
 * size, the spacing and the log are process-wide, so the constructor sets them and the destructor
 * puts them back for the tests that follow. The free functions work on any display tree or run and
 * keep no state between calls.
 */
#include "boardview/support/BoardTest.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "orvane/log/Log.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "runtime/display/Quad.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace board_test {

namespace {

// Values within 1e-9 of a whole number print as integers, so rounding noise does not alter a dump:
// 2.0000000001 gives "2" and 2.5 gives "2.5000". Going through long long also turns negative zero
// into "0".
std::string number(double v) {
    if (std::abs(v - std::round(v)) < 1e-9)
        return std::to_string(static_cast<long long>(std::round(v)));
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// Walks the tree depth first, children in container order. An unnamed object prints nothing, and
// its children keep its depth, so an unnamed wrapper adds no indentation; its offset does not
// appear in the dump either.
void dumpInto(const rt::DisplayObject& object, int depth, std::ostringstream& out) {
    int childDepth = depth;
    if (!object.name().empty()) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name();
        if (object.x() != 0 || object.y() != 0)
            out << " @" << number(object.x()) << "," << number(object.y());
        if (object.scaleX() != 1)
            out << " sx" << number(object.scaleX());
        if (object.rotation() != 0)
            out << " r" << number(object.rotation());
        if (const auto& mask = object.mask())
            out << " mask(" << rectText(mask->getBounds(nullptr)) << ")";
        out << "\n";
        childDepth = depth + 1;
    }
    // Outside the name check on purpose: named objects below an unnamed container still have to be
    // listed.
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            dumpInto(*child, childDepth, out);
}

} // namespace

orvane::Value boardDocument(unsigned width, unsigned height,
                            const std::function<orvane::Value(unsigned x, unsigned y)>& cellAt, orvane::Value extra) {
    orvane::Value cells = orvane::Value::array();
    // Cells are stored row by row, so cell (x, y) lands at index y * width + x; in a board 3 wide,
    // (1, 2) is entry 7.
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            cells.push_back(cellAt ? cellAt(x, y) : orvane::Value("?"));
    orvane::Value generation = orvane::Value::array();
    for (const char* colour : {"blue", "red", "green", "yellow", "purple"})
        generation.push_back({{"type", "normal"}, {"gem", colour}, {"rate", 0}});
    orvane::Value doc = {{"size", {width, height}},
                         {"cells", std::move(cells)},
                         {"objectives", orvane::Value::array({{{"type", "moves"}, {"moves", 30}}})},
                         {"generation", std::move(generation)}};
    // Copied last, so an extra member replaces the default of the same key: an extra "objectives"
    // drops the 30 moves altogether.
    for (auto& [key, value] : extra.items())
        doc[key] = value;
    return doc;
}

std::string rectText(const rt::Rectangle& rect) {
    return number(rect.x) + "," + number(rect.y) + "," + number(rect.width) + "," + number(rect.height);
}

// The name is what makes the quad appear in dumpTree, which prints no line for unnamed objects.
std::shared_ptr<rt::Quad> part(const char* name, double w, double h) {
    auto quad = std::make_shared<rt::Quad>(w, h);
    quad->setName(name);
    return quad;
}

// Each round moves the manual clock on first, which gives the run time to settle and highlight a
// hint, and then plays that hint as a touch. Rounds without a hint count towards the limit but not
// as moves.
int playHintedMoves(match3::CGameRun& run, testing_support::ManualLoop& loop,
                    const orvane::Promise<std::shared_ptr<match3::LevelResult>>& result) {
    // A scripted source left by an earlier call is used again; otherwise the present listener is
    // disposed of before the new one takes its place and listen() hooks it up.
    auto touch = std::dynamic_pointer_cast<match3::ScriptedTouchSource>(run.cinput->touchListener);
    if (!touch) {
        touch = std::make_shared<match3::ScriptedTouchSource>();
        if (run.cinput->touchListener)
            run.cinput->touchListener->dispose();
        run.cinput->touchListener = touch;
        run.cinput->listen();
    }
    const double p = match3::BoardGeometry::pitch();
    // Gem positions are in cells while touches are in pixels. With a pitch of 114, cell 2 has its
    // centre at 2 * 114 + 57 = 285.
    const auto centre = [p](double cell) { return cell * p + p / 2; };
    int moves = 0;
    // 2000 rounds of 250 ms cap the play at 500 seconds of manual time, so a board that never
    // finishes ends the loop instead of hanging the test.
    for (int round = 0; round < 2000 && !result.completed(); ++round) {
        loop.advance(250);
        // Holds its own reference, so the move stays alive while the touch below is handled, even
        // if the hint is replaced meanwhile.
        const std::shared_ptr<match3::Move> move = run.chelp->moveHighlighted;
        if (!move)
            continue;
        if (const auto* swap = dynamic_cast<const match3::MoveSwap*>(move.get())) {
            const match3::Gem& a = *swap->swapped[0];
            const match3::Gem& b = *swap->swapped[1];
            touch->drag(centre(a.x), centre(a.y), centre(b.x), centre(b.y));
        } else if (const auto* tap = dynamic_cast<const match3::MoveTap*>(move.get())) {
            touch->tap(centre(tap->target->x), centre(tap->target->y));
        } else {
            return -1;
        }
        ++moves;
    }
    return result.completed() ? moves : -1;
}

std::string dumpTree(const rt::DisplayObject& root) {
    std::ostringstream out;
    dumpInto(root, 0, out);
    return out.str();
}

// Climbs from the object to the ancestor, testing the masks of both ends as well. Each mask is
// compared with the object's whole bounds, not with what earlier masks left over. A mask that
// merely touches the object's edge gives an overlap of zero width or height and counts as hiding
// it.
bool shownThroughMasks(const rt::DisplayObject& object, const rt::DisplayObject& ancestor) {
    for (const rt::DisplayObject* at = &object; at; at = at->parent()) {
        if (const auto& mask = at->mask()) {
            const rt::Rectangle bounds = object.getBounds(at);
            const rt::Rectangle clip = mask->getBounds(nullptr);
            const rt::Rectangle common = bounds.intersection(clip);
            if (common.width <= 0 || common.height <= 0)
                return false;
        }
        if (at == &ancestor)
            break;
    }
    return true;
}

BoardTest::BoardTest() {
    orvane::Log::resetForTesting();
    // The listener captures this, so it must not outlive the fixture.
    orvane::Log::setLogListener([this](const std::string& line) { lines.push_back(line); });
    match3::VGrid::CELL_SIZE = 114;
    match3::VGrid::CELL_SPACING = 0;
}

BoardTest::~BoardTest() {
    // Null when a test never called build().
    if (vgrid) {
        vgrid->removeFromParent();
        vgrid->dispose();
    }
    // Let go here rather than with the other members, so the window is released while the cell
    // sizes it was built with still hold.
    vgrid.reset();
    match3::VGrid::CELL_SIZE = 114;
    match3::VGrid::CELL_SPACING = 4;
    // The constructor leaves this one alone; it is set here in case a test changed it.
    match3::VGrid::GRID_MASK_PADDING = 30;
    orvane::Log::resetForTesting();
}

// The order matters: the seed and the level document are in place before init() reads them, and
// the viewport is replaced after init() but before the window is set up from it.
void BoardTest::build(orvane::Value document, std::optional<match3::GridRect> viewport) {
    run = std::make_shared<pwk::CGameRunnerPWK>();
    // A fixed seed makes random gems fall the same way in every test run.
    run->random().seed(3);
    game = std::make_shared<match3::Game>();
    game->level->levelData = std::move(document);
    run->init(main, game);
    if (viewport)
        game->grid->viewport = *viewport;
    vcgem = std::make_shared<TestVCGem>(*run, journal);
    vccell = std::make_shared<TestVCCell>(*run, journal);
    vgrid = std::make_shared<match3::VGrid>(*run);
    root().addChild(vgrid);
    // Takes raw pointers to the run, the grid and the doubles; the fixture's members own them and
    // keep them alive.
    vgrid->setup({run.get(), game, game->grid.get(), nullptr, vcgem.get(), vccell.get()});
}

match3::Grid& BoardTest::grid() const {
    return *game->grid;
}

match3::VGridLayers& BoardTest::layers() const {
    return *vgrid->vgridLayers;
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
std::size_t BoardTest::logCount(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != line.npos; }));
}

} // namespace board_test
