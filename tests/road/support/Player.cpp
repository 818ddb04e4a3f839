/*
 * Drives a running game as a player would: it finds things on the screen, sends SDL mouse, key,
 * text and drop events at them, and lets the game's loop run until a condition holds. Finders
 * search the classic display tree, the GPU one or both, and give a Spot in window coordinates, the
 * units SDL events use. Input methods push events and then run frames so that the game handles
 * them in order. Frames run through run(), whose running_ flag keeps a wait's condition from
 * starting a second run. Failures go through stop(), which records a test failure and throws
 * RoadStopped.
 */
#include "road/support/Player.h"

#include "common/SourceRoot.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/player/Booster.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/player/VBooster.h"
#include "orvane/display/AlertButton.h"
#include "orvane/localization/Lang.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/controls/Button.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/view/game/gems/VGemPWK.h"
#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/classic/SimpleButton.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/TextField.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Loop.h"
#include "runtime/platform/Window.h"
#include "runtime/text/TextField.h"
#include "screenshot/GoldenCheck.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace road {

namespace {

// Strips spaces, tabs and line ends from both ends and keeps inner ones, so " Play \n" matches
// "Play". Text made only of such characters gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Visibility is decided by the whole chain: one hidden or fully transparent ancestor hides the
// object. An object that passes the walk but has no stage still counts as not shown.
bool shownClassic(const rt::classic::DisplayObject& object) {
    for (const rt::classic::DisplayObject* at = &object; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0)
            return false;
    return object.stage() != nullptr;
}

// The least opacity at which the waits accept a spot. A fade that has reached 0.995 passes; one at
// 0.9 keeps the wait going.
constexpr double OPAQUE = 0.99;

double opacityGpu(const rt::DisplayObject& object) {
    double alpha = 1;
    for (const rt::DisplayObject* at = &object; at; at = at->parent())
        alpha *= at->alpha();
    return alpha;
}

double opacityClassic(const rt::classic::DisplayObject& object) {
    double alpha = 1;
    for (const rt::classic::DisplayObject* at = &object; at; at = at->parent())
        alpha *= at->alpha();
    return alpha;
}

// Visits parents before their children, in child order. A hidden or fully transparent object ends
// the walk for its whole subtree, so the visitor needs no check of its ancestors. The visitor has
// no way to end the walk early; callers that want one match keep their own flag.
template <class F> void eachClassic(rt::classic::DisplayObject& object, const F& f) {
    if (!object.visible() || object.alpha() <= 0)
        return;
    f(object);
    if (auto* container = dynamic_cast<rt::classic::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            eachClassic(*child, f);
}

// The GPU twin of eachClassic: parents come first, and an object without visible area is skipped
// along with its children. The visitor must not add or remove children, because the walk is
// iterating over the live child lists.
void eachGpu(rt::DisplayObject& object, const std::function<void(rt::DisplayObject&)>& f) {
    if (!object.hasVisibleArea())
        return;
    f(object);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            eachGpu(*child, f);
}

// An object counts as within itself, so a hit on the button's own surface passes as well as one on
// its label. A null object, such as a hit test that met nothing, gives false.
bool within(const rt::DisplayObject* object, const rt::DisplayObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor)
            return true;
    return false;
}

bool withinClassic(const rt::classic::DisplayObject* object, const rt::classic::DisplayObject* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor)
            return true;
    return false;
}

} // namespace

Player::Player(pwk::GameProgram::Session& session) : session_(session) {}

pwk::CMainPWK& Player::game() const {
    const auto& game = session_.entry.game();
    if (!game)
        stop("the game is not built");
    return *game;
}

// A default-constructed Lang supplies the language that stands for a table not read yet; while the
// game's language still equals it, the lookup waits.
std::string Player::text(const std::string& key, const orvane::Value& params) {
    if (game().lang.language() == orvane::Lang().language()) {
        // run() would refuse the nested wait as well, but this check comes first so that the
        // failure names the real cause. Fetch texts before a wait and let its condition capture
        // the result.
        if (running_)
            stop("a wait's condition asked for a text before the language table was read");
        waitUntil("the language table", [&] { return game().lang.language() != orvane::Lang().language(); });
    }
    return game().lang.t(key, params);
}

// Gives true when the condition held and false when the loop ended first. Waiting and input
// methods that let frames pass come through here, so the guard covers them all.
bool Player::run(const std::function<bool()>& done) {
    // The loop runs from the road alone: a condition that touched or waited would run it inside itself.
    if (running_)
        stop("a condition of a wait touched the screen or waited");
    running_ = true;
    bool held = false;
    try {
        held = session_.runUntil(done);
    } catch (...) {
        // A condition may throw, for instance through stop(). The flag has to be cleared on that
        // path too, or later calls, such as the key releases during cleanup, would be refused as
        // nested.
        running_ = false;
        throw;
    }
    running_ = false;
    return held;
}

// Returns only once the condition has held; otherwise stop() throws. Callers can therefore use
// what their condition stored without testing it again. It sets no frame limit of its own.
void Player::waitUntil(const std::string& what, const std::function<bool()>& done) {
    std::cout << "road: waiting for " << what << std::endl;
    const std::uint64_t from = session_.loop.frameCount();
    if (!run(done))
        stop("the window closed while waiting for " + what);
    std::cout << "road: " << what << " after " << (session_.loop.frameCount() - from) << " frames" << std::endl;
}

// Waits for a frame number rather than counting calls of the condition, so it doesn't matter how
// often the loop asks. A negative count is taken as zero: at frame 120, frames(2) waits for 122
// and frames(-3) for 120.
void Player::frames(int count) {
    const std::uint64_t until = session_.loop.frameCount() + static_cast<std::uint64_t>(std::max(count, 0));
    if (!run([&] { return session_.loop.frameCount() >= until; }))
        stop("the window closed while frames ran");
}

Spot Player::waitForText(const std::string& text) {
    std::optional<Spot> spot;
    // Each check assigns the spot anew, so the returned place is the one from the check that
    // passed, not where the text stood when it first appeared. The opacity test holds the wait
    // through a fade-in.
    waitUntil("the text \"" + text + "\"", [&] { return (spot = findText(text)) && spot->opacity >= OPAQUE; });
    return *spot;
}

Spot Player::waitForButton(const std::string& text) {
    std::optional<Spot> spot;
    // findButton gives the first match only, so with several buttons of the same text it is that
    // one's opacity which decides.
    waitUntil("the button \"" + text + "\"", [&] { return (spot = findButton(text)) && spot->opacity >= OPAQUE; });
    return *spot;
}

// Goes from stage units to drawable pixels through the scene's viewport, then to window units,
// which differ on high-density screens. With a viewport at 0 and 1600 wide, a stage 800 wide, and
// a window of 800 units and 1600 pixels, stage x 100 becomes pixel 200 and window x 100. It needs
// a live scene instance and checks for none.
Pixel Player::toWindow(double stageX, double stageY) const {
    const rt::Scene& scene = *game().scene->instance();
    const rt::Rectangle& port = scene.viewPort();
    const rt::Stage& stage = *scene.stage();
    const rt::Window& window = session_.window;
    const double px = port.x + stageX * port.width / stage.stageWidth();
    const double py = port.y + stageY * port.height / stage.stageHeight();
    return {px * window.width() / window.pixelWidth(), py * window.height() / window.pixelHeight()};
}

// Converts two opposite corners and takes the size from their difference, so the viewport's offset
// cancels out of width and height while its scale stays in.
Spot Player::spotOf(const rt::DisplayObject& object, std::string what) const {
    const rt::Rectangle bounds = object.getBounds(game().scene->instance()->stage().get());
    const Pixel topLeft = toWindow(bounds.x, bounds.y);
    const Pixel bottomRight = toWindow(bounds.x + bounds.width, bounds.y + bounds.height);
    Spot spot;
    spot.left = topLeft.x;
    spot.top = topLeft.y;
    spot.width = bottomRight.x - topLeft.x;
    spot.height = bottomRight.y - topLeft.y;
    spot.centre = {spot.left + spot.width / 2, spot.top + spot.height / 2};
    spot.what = std::move(what);
    spot.opacity = opacityGpu(object);
    return spot;
}

// Does nothing while there is no scene or instance, so a finder built on it reports no match
// during start-up and a wait simply goes on.
void Player::eachShown(const std::function<void(rt::DisplayObject&)>& f) const {
    const auto& scene = game().scene;
    if (!scene || !scene->instance())
        return;
    eachGpu(*scene->instance()->stage(), f);
}

// Unlike findButtons, this runs no hit test: text under another object is still found. A classic
// match is preferred, and the GPU tree is searched only when there is none.
std::optional<Spot> Player::findText(const std::string& text) const {
    const std::string wanted = trimmed(text);
    std::optional<Spot> found;
    if (const auto& classic = session_.window.classicStage()) {
        const rt::Window& window = session_.window;
        eachClassic(*classic, [&](rt::classic::DisplayObject& object) {
            auto* field = dynamic_cast<rt::classic::TextField*>(&object);
            // The walk can't be stopped from here, so later objects are passed over once there is
            // a match; the first in tree order wins.
            if (found || !field || trimmed(field->text()) != wanted)
                return;
            const rt::Rectangle r = field->getBounds(classic.get());
            // Classic bounds are scaled from window pixels to window units directly, without the
            // viewport that toWindow applies to GPU objects.
            const double sx = double(window.width()) / window.pixelWidth();
            const double sy = double(window.height()) / window.pixelHeight();
            Spot spot{{(r.x + r.width / 2) * sx, (r.y + r.height / 2) * sy},
                      r.x * sx,
                      r.y * sy,
                      r.width * sx,
                      r.height * sy,
                      "text \"" + wanted + "\"",
                      opacityClassic(*field)};
            found = spot;
        });
    }
    if (found)
        return found;
    eachShown([&](rt::DisplayObject& object) {
        auto* field = dynamic_cast<rt::TextField*>(&object);
        if (found || !field || trimmed(field->text()) != wanted)
            return;
        const Spot spot = spotOf(*field, "text \"" + wanted + "\"");
        const rt::Window& window = session_.window;
        // Drops text lying wholly outside the window, such as a panel waiting to slide in. Text
        // that is partly inside stays: left -30 with width 50 ends at 20 and is kept, while width
        // 30 ends at 0 and is dropped.
        if (spot.left + spot.width <= 0 || spot.top + spot.height <= 0 || spot.left >= window.width() ||
            spot.top >= window.height())
            return;
        found = spot;
    });
    return found;
}

// Takes the front of findButtons: for GPU buttons the topmost, then leftmost; for classic ones the
// first in tree order, as those are returned unsorted.
std::optional<Spot> Player::findButton(const std::string& text) const {
    std::vector<Spot> buttons = findButtons(text);
    if (buttons.empty())
        return std::nullopt;
    return buttons.front();
}

// Matches on a text field and then looks for the button that holds it. A field with no button
// around it stands for itself, so plain text that reacts to touches can be found too. The result
// is empty when nothing matching can be reached by the pointer.
std::vector<Spot> Player::findButtons(const std::string& text) const {
    const std::string wanted = trimmed(text);
    const rt::Window& window = session_.window;
    const auto& classic = window.classicStage();
    const double sx = double(window.width()) / window.pixelWidth();
    const double sy = double(window.height()) / window.pixelHeight();
    std::vector<Spot> found;
    // The classic layer lies above the GPU display and takes the pointer first.
    if (classic) {
        eachClassic(*classic, [&](rt::classic::DisplayObject& object) {
            auto* field = dynamic_cast<rt::classic::TextField*>(&object);
            if (!field || trimmed(field->text()) != wanted || !shownClassic(*field))
                return;
            rt::classic::DisplayObject* button = field;
            // Climbs from the label to the nearest button, which makes the spot cover the whole
            // button and its centre the place to tap.
            for (rt::classic::DisplayObject* at = field; at; at = at->parent())
                if (dynamic_cast<orvane::AlertButton*>(at) || dynamic_cast<rt::classic::SimpleButton*>(at)) {
                    button = at;
                    break;
                }
            const rt::Rectangle r = button->getBounds(classic.get());
            const rt::Point centre{r.x + r.width / 2, r.y + r.height / 2};
            // The tap will go to the centre, so the object hit there must belong to the button. A
            // button covered at its centre by something else is left out.
            if (!withinClassic(classic->hitTest(centre), button))
                return;
            found.push_back(Spot{{centre.x * sx, centre.y * sy},
                                 r.x * sx,
                                 r.y * sy,
                                 r.width * sx,
                                 r.height * sy,
                                 "button \"" + wanted + "\"",
                                 opacityClassic(*button)});
        });
    }
    const auto& scene = game().scene;
    // One classic match is enough to leave the GPU tree unsearched, so the result never mixes the
    // two layers.
    if (!found.empty() || !scene || !scene->instance())
        return found;
    eachShown([&](rt::DisplayObject& object) {
        auto* field = dynamic_cast<rt::TextField*>(&object);
        if (!field || trimmed(field->text()) != wanted)
            return;
        rt::DisplayObject* button = field;
        for (rt::DisplayObject* at = field; at; at = at->parent())
            if (dynamic_cast<orvane::Button*>(at)) {
                button = at;
                break;
            }
        // A disabled button is skipped even when the pointer reaches it, so waitForButton also
        // waits for the button to be enabled. Fields without a button skip this test.
        if (auto* control = dynamic_cast<orvane::Button*>(button); control && !control->enabled())
            return;
        if (!tappable(*button))
            return;
        const Spot spot = spotOf(*button, "button \"" + wanted + "\"");
        found.push_back(spot);
    });
    // Puts buttons in reading order, so callers can pick by position: tops 40, 40, 90 with lefts
    // 200, 10, 0 give the order 10, 200, 0. The stable sort keeps tree order for equal places.
    std::stable_sort(found.begin(), found.end(),
                     [](const Spot& a, const Spot& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    return found;
}

// Tells whether a press at the object's centre would land on it. The checks run from cheap to
// exact: attached and visible up to the stage, hit by the GPU hit test, inside the window, and not
// under a classic object.
bool Player::tappable(const rt::DisplayObject& object) const {
    const auto& scene = game().scene;
    if (!scene || !scene->instance())
        return false;
    rt::Stage& stage = *scene->instance()->stage();
    const rt::DisplayObject* root = &object;
    for (; root->parent(); root = root->parent())
        if (!root->hasVisibleArea())
            return false;
    // The climb must end at the scene's own stage; an object in a detached tree ends at another
    // root and can't be tapped.
    if (root != &stage || !object.hasVisibleArea())
        return false;
    const rt::Rectangle r = object.getBounds(&stage);
    const rt::Point centre{r.x + r.width / 2, r.y + r.height / 2};
    if (!within(stage.hitTest(centre), &object))
        return false;
    const Pixel at = toWindow(centre.x, centre.y);
    const rt::Window& window = session_.window;
    // The right and bottom limits are exclusive: in a window 800 wide, x 799 is inside and x 800
    // is not.
    if (at.x < 0 || at.y < 0 || at.x >= window.width() || at.y >= window.height())
        return false;
    // Nothing of the classic layer covers it.
    if (const auto& classic = window.classicStage()) {
        const double sx = double(window.width()) / window.pixelWidth();
        const double sy = double(window.height()) / window.pixelHeight();
        // The classic hit test wants pixels, so the window position is divided by the scale that
        // made window units. A hit on the classic stage itself means that nothing lies on it
        // there, and the touch passes.
        const rt::classic::DisplayObject* over = classic->hitTest(rt::Point{at.x / sx, at.y / sy});
        if (over && over != classic.get())
            return false;
    }
    return true;
}

std::optional<Spot> Player::findBooster(const std::string& type) const {
    std::optional<Spot> found;
    eachShown([&](rt::DisplayObject& object) {
        auto* button = dynamic_cast<match3::VBooster*>(&object);
        // Tappability is part of the match, so a covered booster is passed over and a later one of
        // the same type can still be found.
        if (!found && button && button->booster && button->booster->type == type && tappable(*button))
            found = spotOf(*button, "the booster " + type);
    });
    return found;
}

std::optional<Spot> Player::findCloseButton() const {
    const orvane::VMiniGameDialog* top = nullptr;
    eachShown([&](rt::DisplayObject& object) {
        // Each match replaces the one before, leaving the last dialog in tree order, which is
        // drawn over its earlier siblings. Dialogs without a close button are not considered.
        if (auto* dialog = dynamic_cast<orvane::VMiniGameDialog*>(&object); dialog && dialog->close)
            top = dialog;
    });
    // If the top dialog's button can't be tapped the answer is none, with no fallback to a dialog
    // beneath it. That keeps closeDialog from tapping through while the upper one is still moving
    // in.
    if (!top || !tappable(*top->close))
        return std::nullopt;
    return spotOf(*top->close, "the dialog's close button");
}

match3::VGrid* Player::board() const {
    return findShown<match3::VGrid>();
}

// Works from the board's geometry, not from the gem in the cell, so an empty cell or a gem in
// motion gives the same spot. Opacity is not filled in here, so a wait on it would need another
// source.
std::optional<Spot> Player::findCell(int column, int row) const {
    match3::VGrid* grid = board();
    if (!grid || !grid->touchTarget || !grid->stage())
        return std::nullopt;
    const rt::DisplayObject& target = *grid->touchTarget;
    const double left = match3::VGrid::toPixelsCellCorner(column);
    const double top = match3::VGrid::toPixelsCellCorner(row);
    const double size = match3::VGrid::CELL_SIZE;
    // Cell corners are in the touch target's own space. Going through localToGlobal takes in any
    // scroll or scale of the board before toWindow is applied.
    const rt::Point a = target.localToGlobal({left, top});
    const rt::Point b = target.localToGlobal({left + size, top + size});
    const rt::Point middle = target.localToGlobal({left + size / 2, top + size / 2});
    // The cell must lie in the board's window, where touches reach the board.
    const rt::Rectangle window = grid->getBounds(grid->stage());
    if (!window.contains(middle))
        return std::nullopt;
    const Pixel topLeft = toWindow(a.x, a.y);
    const Pixel bottomRight = toWindow(b.x, b.y);
    Spot spot;
    spot.left = topLeft.x;
    spot.top = topLeft.y;
    spot.width = bottomRight.x - topLeft.x;
    spot.height = bottomRight.y - topLeft.y;
    spot.centre = toWindow(middle.x, middle.y);
    spot.what = "cell " + std::to_string(column) + "," + std::to_string(row);
    return spot;
}

namespace {

// The colour a swap can line up at the cell: none for an empty cell or a gem that matches nothing.
std::optional<match3::MatchIds::Id> colourAt(const match3::Grid& grid, int x, int y) {
    // A gem is counted only when its own cell pointer leads back to this cell; a gem that is
    // listed here but belongs to another cell gives no colour.
    const match3::Cell* cell = grid.getCellInViewport(x, y);
    if (!cell || !cell->gem || cell->gem->cell != cell || !cell->gem->isMatch3() || !cell->gem->type)
        return std::nullopt;
    return cell->gem->type->matchId;
}

// Covers each condition of colourAt and adds those for moving. readMove dereferences colourAt for
// both cells right after this test, so a condition added to colourAt has to be added here too.
bool swappable(const match3::Grid& grid, int x, int y) {
    const match3::Cell* cell = grid.getCellInViewport(x, y);
    return cell && cell->isEnabled && cell->gem && cell->gem->cell == cell && cell->gem->isMatch3() &&
           cell->gem->type && cell->gem->canMove && cell->gem->canTriggerSwap;
}

} // namespace

// Tries each neighbouring pair in the viewport and scores it by the longest line either gem would
// make after the swap. The swap is only imagined: the grid is read and never changed. Without a
// board the result is empty.
std::vector<Cell> Player::readMove() const {
    match3::VGrid* view = board();
    if (!view || !view->grid)
        return {};
    const match3::Grid& grid = *view->grid;
    const match3::GridRect area = grid.viewport;
    // The longest line through (x, y) for a gem of `colour` there, with `a` and `b` swapped.
    auto line = [&](int x, int y, match3::MatchIds::Id colour, Cell a, Cell b) {
        // Shows the grid as it would be after the swap by exchanging the two cells' colours on
        // reading. A cell without a colour gives an empty optional, which never equals a colour,
        // so the counting loops below end there.
        auto colourAfter = [&](int cx, int cy) {
            const Cell at{cx, cy};
            if (at == a)
                return colourAt(grid, b.column, b.row);
            if (at == b)
                return colourAt(grid, a.column, a.row);
            return colourAt(grid, cx, cy);
        };
        int longest = 0;
        // Counts along the row and the column separately, starting at 1 for the gem itself. With
        // colours R R B R in a row, swapping the last two puts R in the third place: two more to
        // its left, B to its right, so the length is 3.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            int length = 1;
            for (int s = 1; colourAfter(x + s * dx, y + s * dy) == colour; ++s)
                ++length;
            for (int s = 1; colourAfter(x - s * dx, y - s * dy) == colour; ++s)
                ++length;
            longest = std::max(longest, length);
        }
        return longest;
    };
    std::vector<Cell> best;
    int bestLength = 2;
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const Cell a{x, y}, b{x + dx, y + dy};
                if (!swappable(grid, a.column, a.row) || !swappable(grid, b.column, b.row))
                    continue;
                // Both gems move, so both ends are scored: each with the colour that arrives there
                // from the other cell.
                const int length = std::max(line(b.column, b.row, *colourAt(grid, a.column, a.row), a, b),
                                            line(a.column, a.row, *colourAt(grid, b.column, b.row), a, b));
                // Rows run top to bottom: a later one of the same length lies lower.
                if (length >= bestLength) {
                    bestLength = length;
                    best = {a, b};
                }
            }
    return best;
}

// True when the player could move now: input and moves are enabled, no restriction to certain
// cells is set, the objectives allow a move, and each enabled cell of the viewport holds a settled
// gem. Disabled cells are skipped, as they may stay empty.
bool Player::boardAtRest() const {
    match3::VGrid* view = board();
    if (!view || !view->grid || !view->crun)
        return false;
    const match3::CGameRun& run = *view->crun;
    if (!run.cinput || !run.cinput->enabled || !run.cinput->enabledMoves || run.cinput->restrictedCells ||
        !run.cobjectives || !run.cobjectives->canMove())
        return false;
    const match3::Grid& grid = *view->grid;
    const match3::GridRect area = grid.viewport;
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) {
            const match3::Cell* cell = grid.getCellInViewport(x, y);
            if (!cell || !cell->isEnabled)
                continue;
            // An enabled cell with no gem, a gem that belongs to another cell, one still moving or
            // a cell being left all mean that the board is still changing.
            if (!cell->gem || cell->gem->cell != cell || cell->gem->isMoving || cell->leaving)
                return false;
        }
    return true;
}

// Reads the hint from what is drawn, not from the game's model. It gives two neighbouring cells
// for a swap, one cell for a tap, and nothing while the animation doesn't yet tell which it is, so
// callers ask again on later frames.
std::vector<Cell> Player::hintedMove() const {
    match3::VGrid* grid = board();
    if (!grid || !grid->touchTarget)
        return {};
    const rt::DisplayObject& target = *grid->touchTarget;
    struct Hinted {
        Cell cell;
        rt::Point offset; // from the cell's centre, in board pixels
        double scale;
    };
    std::vector<Hinted> hinted;
    eachShown([&](rt::DisplayObject& object) {
        auto* view = dynamic_cast<match3::VGem*>(&object);
        if (!view || !view->isOnGrid)
            return;
        // The two kinds of gem view show a highlight differently: the PWK skin has a highlight
        // object attached to itself, the plain view has a running tween. A PWK highlight that
        // exists but is detached doesn't count.
        const auto* skin = dynamic_cast<pwk::VGemPWK*>(view);
        if (!(skin ? skin->highlight && skin->highlight->parent() == skin : view->highlightTween != nullptr))
            return;
        // Where the board draws the gem, in the board's pixels.
        const rt::Point at = target.globalToLocal(view->localToGlobal({0, 0}));
        const Cell cell{match3::VGrid::fromPixels(at.x), match3::VGrid::fromPixels(at.y)};
        hinted.push_back({cell,
                          {at.x - match3::VGrid::toPixels(cell.column), at.y - match3::VGrid::toPixels(cell.row)},
                          view->scaleX()});
    });
    // The hint nudges the two gems of its swap towards each other, and pulses the gem of a tap.
    std::vector<Cell> move;
    for (const Hinted& h : hinted)
        if (std::hypot(h.offset.x, h.offset.y) > 2)
            move.push_back(h.cell);
    // With one nudged gem the partner follows from the direction of its shift, along the larger
    // axis. A gem in cell 3,4 shifted by (5,1) points to 4,4; shifted by (1,-5) it points to 3,3.
    if (move.size() == 1) {
        const Hinted& h =
            *std::find_if(hinted.begin(), hinted.end(), [&](const Hinted& x) { return x.cell == move[0]; });
        const bool across = std::abs(h.offset.x) >= std::abs(h.offset.y);
        move.push_back({move[0].column + (across ? (h.offset.x > 0 ? 1 : -1) : 0),
                        move[0].row + (across ? 0 : (h.offset.y > 0 ? 1 : -1))});
    }
    // Only cells that share a side make a swap. Two nudged gems at 2,2 and 3,3 have a distance of
    // 2 and are refused.
    if (move.size() == 2 && std::abs(move[0].column - move[1].column) + std::abs(move[0].row - move[1].row) == 1)
        return move;
    // A lone highlighted gem is taken for a tap only while it is drawn below 0.95 of its size. In
    // the larger part of the pulse the result is empty.
    if (hinted.size() == 1 && hinted.front().scale < 0.95)
        return {hinted.front().cell};
    return {};
}

std::vector<ShownGem> Player::gemsShown() const {
    std::vector<ShownGem> gems;
    match3::VGrid* grid = board();
    if (!grid || !grid->touchTarget)
        return gems;
    const rt::DisplayObject& target = *grid->touchTarget;
    eachShown([&](rt::DisplayObject& object) {
        auto* view = dynamic_cast<match3::VGem*>(&object);
        if (!view || !view->isOnGrid || !view->gem)
            return;
        const rt::Point at = target.globalToLocal(view->localToGlobal({0, 0}));
        const Cell cell{match3::VGrid::fromPixels(at.x), match3::VGrid::fromPixels(at.y)};
        // Leaves out gems more than 2 board pixels from their cell's centre, so falling or
        // swapping gems are missing from the list instead of being given a cell they are only
        // passing.
        if (std::hypot(at.x - match3::VGrid::toPixels(cell.column), at.y - match3::VGrid::toPixels(cell.row)) > 2)
            return;
        const auto& type = view->gem->type;
        // Only a gem with an empty type name and no power reports its match name. Others are still
        // listed, with an empty string, so a caller can tell a special gem from a missing one.
        const bool plain = type && type->type.empty() && !view->gem->power;
        gems.push_back({cell, plain ? type->match : std::string()});
    });
    return gems;
}

// Lists the texts from top to bottom by their place in the window; stop() prints them beside a
// failure. Blank fields are left out.
std::vector<std::string> Player::shownTexts() const {
    std::vector<std::pair<double, std::string>> texts;
    if (const auto& classic = session_.window.classicStage())
        eachClassic(*classic, [&](rt::classic::DisplayObject& object) {
            // Classic texts all get the key -1, which puts them ahead of GPU texts starting inside
            // the window and, with the stable sort, keeps their tree order.
            if (auto* field = dynamic_cast<rt::classic::TextField*>(&object); field && !trimmed(field->text()).empty())
                texts.emplace_back(-1, "[classic] " + trimmed(field->text()));
        });
    eachShown([&](rt::DisplayObject& object) {
        if (auto* field = dynamic_cast<rt::TextField*>(&object); field && !trimmed(field->text()).empty())
            texts.emplace_back(spotOf(*field).top, trimmed(field->text()));
    });
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [top, text] : texts)
        out.push_back(std::move(text));
    return out;
}

// Builds one left-button mouse event at a window position, rounded to whole units. The pressed
// flag matters for motion events alone; for button events the state follows from the type. The
// event is only queued, so nothing happens until frames run.
void Player::push(int type, const Pixel& at, bool pressed) {
    SDL_Event event{};
    event.type = static_cast<std::uint32_t>(type);
    const std::uint32_t window = SDL_GetWindowID(session_.window.handle());
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = window;
        event.motion.which = 0;
        event.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = window;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative value on
    // error. A dropped event fails too, since the game would never see the input.
    if (SDL_PushEvent(&event) != 1)
        stop(std::string("SDL refused the event: ") + SDL_GetError());
}

void Player::tap(const Pixel& at) {
    // Moves the pointer there first, so that hover state and the last known position match the
    // press.
    push(SDL_MOUSEMOTION, at, false);
    push(SDL_MOUSEBUTTONDOWN, at, true);
    // The frames between press and release let the game see the button down before it goes up; the
    // two after the release let it react before the next step.
    frames(2);
    push(SDL_MOUSEBUTTONUP, at, false);
    frames(2);
}

// Moves in equal steps with a frame after each, so the game sees a path instead of a jump. From x
// 100 to 200 in 4 steps the pointer passes 125, 150, 175 and 200. A step count below 1 becomes 1.
void Player::drag(const Pixel& from, const Pixel& to, int steps) {
    steps = std::max(steps, 1);
    push(SDL_MOUSEMOTION, from, false);
    push(SDL_MOUSEBUTTONDOWN, from, true);
    frames(2);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        push(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, true);
        frames(1);
    }
    // The last step has t = 1, so the pointer is already at the target when the button goes up.
    push(SDL_MOUSEBUTTONUP, to, false);
    frames(2);
}

void Player::tapButton(const std::string& text) {
    const Spot spot = waitForButton(text);
    std::cout << "road: tap " << spot.what << " at " << spot.centre.x << "," << spot.centre.y << std::endl;
    tap(spot);
}

void Player::type(const std::string& text) {
    const std::uint32_t window = SDL_GetWindowID(session_.window.handle());
    // One event per character, as a keyboard sends them.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i + 1;
        // In UTF-8 the bytes after a character's first have the form 10xxxxxx, which the mask
        // detects. For the two bytes C3 A9 the index moves past both, and they travel in one event
        // instead of as two broken halves.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        // copy() writes no terminator; the zeroed event supplies it. A valid UTF-8 character has
        // at most four bytes, well within SDL's text buffer.
        text.copy(event.text.text, next - i, i);
        if (SDL_PushEvent(&event) != 1)
            stop(std::string("SDL refused the event: ") + SDL_GetError());
        frames(1);
        i = next;
    }
    std::cout << "road: typed \"" << text << "\"" << std::endl;
}

void Player::playHint() {
    std::vector<Cell> cells;
    waitUntil("the move hint", [&] { return !(cells = hintedMove()).empty(); });
    // For a tap hint front and back are the same cell, so both lookups agree. The spots come from
    // the cells and not from the nudged gems, so the animation doesn't shift the drag.
    const std::optional<Spot> a = findCell(cells.front());
    const std::optional<Spot> b = findCell(cells.back());
    if (!a || !b)
        stop("a hinted gem is outside the board's window");
    if (cells.size() == 1) {
        std::cout << "road: tap the hinted " << a->what << std::endl;
        tap(*a);
    } else {
        std::cout << "road: drag the hinted " << a->what << " onto " << b->what << std::endl;
        drag(*a, *b);
    }
}

// Waits until the top dialog's button can be tapped and is fully faded in, then taps it. It
// doesn't wait for the dialog to go away; the caller has to check that.
void Player::closeDialog() {
    std::optional<Spot> spot;
    waitUntil("a dialog's close button", [&] { return (spot = findCloseButton()) && spot->opacity >= OPAQUE; });
    std::cout << "road: tap " << spot->what << std::endl;
    tap(*spot);
}

void Player::closeWindow() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(session_.window.handle());
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    if (SDL_PushEvent(&event) != 1)
        stop(std::string("SDL refused the close event: ") + SDL_GetError());
    std::cout << "road: closing the window" << std::endl;
    // The condition never holds, so the run lasts until the loop itself ends. waitUntil would not
    // do here, because it treats a closed window as a failure; the result is ignored and the
    // window is checked instead.
    run([] { return false; });
    if (session_.window.isOpen())
        stop("the window stayed open");
}

// Sends no event: the game must leave by itself, for example after a tap on its exit button. The
// closing condition is the same as in closeWindow.
void Player::waitForExit() {
    std::cout << "road: waiting for the game to exit" << std::endl;
    const std::uint64_t from = session_.loop.frameCount();
    run([] { return false; });
    if (session_.window.isOpen())
        stop("the loop ended with the window open");
    std::cout << "road: the game exited after " << (session_.loop.frameCount() - from) << " frames" << std::endl;
}

namespace {

// Left and right keys have separate bits, so holding both Shift keys sets both. Other keys add
// nothing to the modifiers.
unsigned modifierOf(int key) {
    switch (key) {
    case SDLK_LCTRL:
        return KMOD_LCTRL;
    case SDLK_RCTRL:
        return KMOD_RCTRL;
    case SDLK_LSHIFT:
        return KMOD_LSHIFT;
    case SDLK_RSHIFT:
        return KMOD_RSHIFT;
    case SDLK_LALT:
        return KMOD_LALT;
    case SDLK_RALT:
        return KMOD_RALT;
    default:
        return KMOD_NONE;
    }
}

} // namespace

// Takes the modifiers from held_, so callers must update that list first. The press of Left Ctrl
// then already carries its own bit, and its release no longer does.
void Player::pushKey(int key, bool down) {
    unsigned mod = KMOD_NONE;
    for (int held : held_)
        mod |= modifierOf(held);
    // Pushed events don't change SDL's keyboard state, so the modifiers are set there as well, for
    // code that asks SDL instead of reading the event.
    SDL_SetModState(static_cast<SDL_Keymod>(mod));
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(session_.window.handle());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = static_cast<Uint16>(mod);
    if (SDL_PushEvent(&event) != 1)
        stop(std::string("SDL refused the key event: ") + SDL_GetError());
    frames(1);
}

void Player::hold(int key) {
    // A key that is already down sends no second press, and each key stands in held_ at most once,
    // which lets release() erase a single entry.
    if (std::find(held_.begin(), held_.end(), key) != held_.end())
        return;
    std::cout << "road: hold the key " << SDL_GetKeyName(key) << std::endl;
    held_.push_back(key);
    pushKey(key, true);
}

void Player::release(int key) {
    const auto found = std::find(held_.begin(), held_.end(), key);
    if (found == held_.end())
        return;
    std::cout << "road: release the key " << SDL_GetKeyName(key) << std::endl;
    // Erased before the event is sent, for the modifiers and so that the list shrinks even if
    // pushKey throws.
    held_.erase(found);
    pushKey(key, false);
}

// Lets go in reverse order of pressing. If the road is stopped on the way, the failure has already
// been recorded; the remaining keys are forgotten without release events and the exception ends
// here, so this can be called during cleanup.
void Player::releaseKeys() {
    try {
        while (!held_.empty())
            release(held_.back());
    } catch (const RoadStopped&) {
        held_.clear();
    }
}

void Player::dropFiles(const Pixel& at, const std::vector<std::filesystem::path>& files) {
    std::cout << "road: drop " << files.size() << " file(s) at " << at.x << "," << at.y << std::endl;
    // SDL's drop events carry no position, so the pointer is moved to the target before they are
    // queued.
    SDL_WarpMouseInWindow(session_.window.handle(), static_cast<int>(std::lround(at.x)),
                          static_cast<int>(std::lround(at.y)));
    const auto push = [&](std::uint32_t type, const std::filesystem::path* file) {
        SDL_Event event{};
        event.type = type;
        event.drop.windowID = SDL_GetWindowID(session_.window.handle());
        // The window frees each file's name, as SDL's own drop events ask.
        event.drop.file = file ? SDL_strdup(file->c_str()) : nullptr;
        if (SDL_PushEvent(&event) != 1) {
            // Once queued, the copied name belongs to whoever handles the event. A refused event
            // has no handler, so the copy is freed here before stop() throws.
            SDL_free(event.drop.file);
            stop(std::string("SDL refused the drop event: ") + SDL_GetError());
        }
    };
    // Files travel between a begin and a complete event, so the game can treat them as one drop.
    // Both markers carry no file name.
    push(SDL_DROPBEGIN, nullptr);
    for (const auto& file : files)
        push(SDL_DROPFILE, &file);
    push(SDL_DROPCOMPLETE, nullptr);
    frames(1);
}

// Draws the scene's GPU stage into a fresh bitmap instead of reading the window, then compares
// that with the stored image.
void Player::expectScreen(const std::string& golden, const screenshot::ImageDiff::Tolerance& tolerance) {
    const auto& scene = game().scene->instance();
    const std::shared_ptr<rt::BitmapData> shot = scene->drawToBitmapData(*scene->stage());
    if (!shot)
        stop("the screen could not be drawn");
    expectShot(golden, *shot, tolerance);
}

void Player::expectView(const std::string& golden, rt::DisplayObject& object,
                        const screenshot::ImageDiff::Tolerance& tolerance) {
    const std::shared_ptr<rt::BitmapData> shot = game().scene->instance()->drawToBitmapData(object);
    if (!shot)
        stop("the view could not be drawn");
    expectShot(golden, *shot, tolerance);
}

void Player::expectShot(const std::string& golden, const rt::BitmapData& shot,
                        const screenshot::ImageDiff::Tolerance& tolerance) {
    const auto goldens = testsupport::sourceRoot() / "tests/golden";
    // The variable only has to exist: even the value 0 switches to writing. In that mode the shot
    // replaces the golden and nothing is compared.
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update(golden, shot, goldens);
        std::cout << "road: wrote the golden " << golden << std::endl;
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check(
        golden, shot, goldens, std::filesystem::current_path() / "screenshot-failures", tolerance);
    // EXPECT records a mismatch without ending the test, so the road goes on and one run can
    // report several differing screens.
    EXPECT_TRUE(outcome.matches) << golden << ": " << outcome.message << "\n  capture: " << outcome.capture.string();
}

void Player::saveScreen(const std::filesystem::path& png) {
    const auto& scene = game().scene->instance();
    const std::shared_ptr<rt::BitmapData> shot = scene->drawToBitmapData(*scene->stage());
    if (!shot)
        stop("the screen could not be drawn");
    screenshot::GoldenCheck::writePng(*shot, png);
}

void Player::stop(const std::string& message) const {
    std::ostringstream shown;
    try {
        for (const std::string& text : shownTexts())
            shown << "\n  " << text;
    } catch (...) {
        shown << "\n  (the screen could not be read)";
    }
    ADD_FAILURE() << "road: " << message << "\nthe screen shows:" << shown.str();
    // ADD_FAILURE alone would let the code run on. The throw is what keeps callers from going past
    // a failed step, and why they need no return after stop().
    throw RoadStopped{};
}

} // namespace road
