/*
 * Finds the gems whose triggers have fired and kills them, and keeps the board playable between
 * moves. On a timer, update scans for match, self and cell triggers, then processes what it found
 * by priority. The scans share change records that the watched grid fills, so init must attach
 * them to the run's current grid for the shortcut to work. When the board is idle, a lack of moves
 * leads to a shuffle, during which the timed scan and the fall are held. At the end of a level,
 * leftover limit becomes power gems, which are set off pass after pass.
 */
#include "match3/controller/game/trigger/CTrigger.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/IRunEvents.h"
#include "match3/controller/game/seams/IVCGame.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/deaths/DeathFromLimitExcess.h"
#include "match3/model/game/gems/spawns/SpawnReplaceImmediate.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/moves/Move.h"
#include "match3/model/game/objectives/ObjectiveLimit.h"
#include "match3/model/game/triggers/TriggerCell.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "match3/model/game/triggers/TriggerSelf.h"
#include "match3/model/game/triggers/TriggerSwap.h"
#include "orvane/log/Log.h"
#include "orvane/utils/ArrayUtils.h"
#include "orvane/utils/ObjectUtils.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace match3 {

using orvane::Deferred;
using orvane::Promise;
using orvane::Reason;

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.trigger.CTrigger"));
    return logger;
}

CTrigger::~CTrigger() {
    // The change records registered with the grid are members of this object, so they are
    // withdrawn before they die with it.
    watch(nullptr);
}

void CTrigger::init() {
    // The grid watched so far is let go while game_ still names the game that holds it.
    watch(crun->game->grid.get());
    game_ = crun->game;
}

void CTrigger::watch(Grid* grid) {
    // watched_ is a plain pointer and may outlive its grid. It is followed only while the game is
    // alive and still holds that very grid; otherwise the old grid is left alone and just
    // forgotten.
    if (auto game = game_.lock(); game && watched_ != nullptr && game->grid.get() == watched_) {
        watched_->unwatchChanges(matchScan_.changes);
        watched_->unwatchChanges(selfScan_.changes);
        watched_->unwatchChanges(cellScan_.changes);
    }
    watched_ = grid;
    if (grid == nullptr)
        return;
    grid->watchChanges(matchScan_.changes);
    grid->watchChanges(selfScan_.changes);
    grid->watchChanges(cellScan_.changes);
}

bool CTrigger::triggersSort(const Trigger* a, const Trigger* b) {
    // Higher priority goes first. Equal ones compare as neither before the other, so the stable
    // sort leaves them in the order they were found: priorities 1, 3, 3 become 3, 3, 1 with the
    // two threes as scanned.
    return a->priority > b->priority;
}

void CTrigger::update(double elapsed) {
    timeMatch += elapsed;
    if (timeMatch < tickMatch)
        return;
    // The timer goes on during a shuffle but the check is skipped, because cells are being
    // rearranged and a match seen now would kill gems in the middle of it.
    if (!isShuffling)
        checkTriggeredAutonomous();
    // The excess is dropped, not carried over, so one long frame leads to one check and not to
    // several in a row.
    timeMatch = 0;
}

bool CTrigger::checkTriggeredAutonomous() {
    triggers.clear();
    // The order of the three scans matters for ties: at equal priority a match is processed before
    // a self trigger, and that before a cell trigger.
    findTriggeredByMatch(triggers);
    findTriggeredBySelf(triggers);
    findTriggeredByCell(triggers);
    if (triggers.empty())
        return false;
    processTriggeredList(triggers);
    return true;
}

// --- scans -------------------------------------------------------------------------------------

// Rows top to bottom, cells left to right.
template <class F> static void eachCell(const Grid& grid, const GridRect& area, F&& visit) {
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            if (Cell* cell = grid.getCell(x, y))
                visit(*cell);
}

// Common gate of the match and self scans. visitCell has its own test, which asks neither whether
// the cell is enabled nor whether the gem is interacting.
static bool scannable(const Cell& cell) {
    const Gem* gem = cell.gem.get();
    return cell.isEnabled && gem != nullptr && gem->isAlive && !gem->isInteracting;
}

// The cells a scan of the area must look at: every one when it cannot know better, else those
// changed since it last ran, widened by `reach` (two cells along rows and columns and one
// diagonally for a match), and those that fired then.
static Bitboard toVisit(const Grid::Changes& changes, const Bitboard& fired, bool reach, const GridRect& area) {
    Bitboard out;
    const Bitboard::Row inArea = Bitboard::columns(area.x, area.right());
    for (int y = std::max(area.y, 0); y < std::min(area.bottom(), Bitboard::SIDE); ++y) {
        Bitboard::Row row = ~Bitboard::Row{0};
        if (!changes.all) {
            const Bitboard& c = changes.cells;
            // Cells that fired last time are visited again even if unchanged, since only a visit
            // can report a standing trigger once more or find that it no longer holds.
            row = c.row(y) | fired.row(y);
            if (reach) {
                // Bit x of a row is column x, so shifts move sideways and neighbouring rows move
                // up and down. A change at column 3, row 2 selects columns 1 to 5 of row 2,
                // columns 2 to 4 of rows 1 and 3, and column 3 of rows 0 and 4: 13 cells in all.
                const Bitboard::Row near = c.row(y - 1) | c.row(y + 1);
                row |= (c.row(y) << 1) | (c.row(y) >> 1) | (c.row(y) << 2) | (c.row(y) >> 2) | near | (near << 1) |
                       (near >> 1) | c.row(y - 2) | c.row(y + 2);
            }
        }
        // The shifts can push bits past the sides of the area; the mask removes them.
        out.setRow(static_cast<unsigned>(y), row & inArea);
    }
    return out;
}

// Appends to the list the triggers that visit finds in the area, looking only at cells whose
// answer may have changed, and remembers where it fired for the next run. The list is not cleared,
// so several scans can fill the same one.
template <class Visit>
CTrigger::TriggerList& CTrigger::scan(Scan kind, ScanState& state, const GridRect& area, TriggerList& list,
                                      Visit&& visit) {
    Grid& grid = *crun->game->grid;
    const std::size_t first = list.size();
    // The change records describe the watched grid alone. For another grid, or one without
    // bitboards, they prove nothing, so every cell is visited and the records are left as they
    // are.
    if (watched_ != &grid || !grid.hasBitboards()) {
        eachCell(grid, area, [&](Cell& cell) { visit(cell); });
        return list;
    }
    // After the viewport has moved, cells new to it may never have been visited though nothing in
    // them changed, so the whole area is due.
    if (!(state.area == area))
        state.changes.all = true;
    const Bitboard cells = toVisit(state.changes, state.fired, kind == Scan::Match, area);
    // Cleared after the cells to visit are worked out but before the visits, so that a change
    // recorded during a visit stays for the next scan.
    state.changes.clear();
    state.fired.clear();
    state.area = area;
    for (int y = std::max(area.y, 0); y < std::min(area.bottom(), Bitboard::SIDE); ++y) {
        // Takes the set bits from lowest to highest, and row &= row - 1 drops the one just used:
        // binary 10100 gives x = 2, then x = 4. The order is the same as in eachCell, which ties
        // between priorities and the comparison below depend on.
        for (Bitboard::Row row = cells.row(y); row != 0; row &= row - 1) {
            const int x = std::countr_zero(row);
            if (Cell* cell = grid.getCell(x, y); cell != nullptr && visit(*cell))
                state.fired.set(static_cast<unsigned>(x), static_cast<unsigned>(y));
        }
    }
    // Self-check: the full walk is run again from the same place in the list and must give the
    // same triggers in the same order. Each visited trigger is then checked twice, so a check has
    // to give the same answer when repeated. The full walk's result is the one left in the list.
    if (checkScans) {
        const TriggerList found(list.begin() + static_cast<std::ptrdiff_t>(first), list.end());
        list.resize(first);
        eachCell(grid, area, [&](Cell& cell) { visit(cell); });
        if (!std::equal(found.begin(), found.end(), list.begin() + static_cast<std::ptrdiff_t>(first), list.end()))
            throw std::logic_error("scan: the changed cells missed a trigger");
    }
    return list;
}

bool CTrigger::visitMatch(Cell& cell, const GridRect& area, bool wholeGrid, TriggerList& list) {
    if (!scannable(cell))
        return false;
    Gem& gem = *cell.gem;
    if (!gem.canTriggerMatch || !gem.triggerMatch)
        return false;
    TriggerMatch& trigger = *gem.triggerMatch;
    // A trigger still fired from an earlier check is checked again, so that it does not stay so.
    if (!trigger.isTriggered &&
        !mayMatch(trigger.matchId, static_cast<int>(cell.gridX), static_cast<int>(cell.gridY), area))
        return false;
    if (!trigger.check(wholeGrid))
        return false;
    list.push_back(&trigger);
    return true;
}

// A quick filter ahead of the costly check: false rules a match out, true only means that the
// trigger must be asked. Answers are worked out a row at a time for each match id and reused until
// the next match scan.
bool CTrigger::mayMatch(MatchIds::Id id, int x, int y, const GridRect& area) {
    const Grid& grid = *crun->game->grid;
    // Without bitboards every cell may match, those past their side too.
    if (!grid.hasBitboards())
        return true;
    // The table stores the slot number plus one, so 0 means that the id has no slot in this scan.
    // If id 5 comes first, the table grows to 6 entries, slot 0 is taken and entry 5 becomes 1.
    MatchRows& rows =
        id < matchRowsOf_.size() && matchRowsOf_[id] != 0 ? matchRows_[matchRowsOf_[id] - 1] : matchRowsOf(id);
    if (rows.colour == nullptr)
        return false;
    const auto row = static_cast<std::size_t>(y);
    const Bitboard::Row bit = Bitboard::Row{1} << row;
    // One bit for each row tells whether it has been worked out, so further cells of the same id
    // in that row only read a bit.
    if ((rows.known & bit) == 0) {
        rows.rows[row] = Grid::mayMatchRow(*rows.colour, y, area);
        rows.known |= bit;
    }
    return ((rows.rows[row] >> x) & 1u) != 0;
}

CTrigger::MatchRows& CTrigger::matchRowsOf(MatchIds::Id id) {
    if (id >= matchRowsOf_.size())
        matchRowsOf_.resize(static_cast<std::size_t>(id) + 1, 0);
    if (matchColours_ == matchRows_.size())
        matchRows_.emplace_back();
    MatchRows& rows = matchRows_[matchColours_];
    rows.id = id;
    rows.colour = crun->game->grid->colourBoard(id);
    // Slots are reused between scans, so rows left over from another id or an earlier board must
    // be marked unknown here.
    rows.known = 0;
    matchRowsOf_[id] = static_cast<std::uint16_t>(++matchColours_);
    return rows;
}

bool CTrigger::visitSelf(Cell& cell, TriggerList& list) {
    if (!scannable(cell))
        return false;
    Gem& gem = *cell.gem;
    if (!gem.canTriggerSelf || !gem.triggerSelf || !gem.triggerSelf->check())
        return false;
    list.push_back(gem.triggerSelf.get());
    return true;
}

bool CTrigger::visitCell(Cell& cell, TriggerList& list) {
    Gem* gem = cell.gem.get();
    if (!cell.isTrigger || gem == nullptr || !gem->isAlive || !gem->triggerCell || !gem->triggerCell->check())
        return false;
    list.push_back(gem->triggerCell.get());
    return true;
}

CTrigger::TriggerList& CTrigger::findTriggeredByMatch(TriggerList& list, bool wholeGrid) {
    const Grid& grid = *crun->game->grid;
    const GridRect& area = wholeGrid ? grid.bounds : grid.viewport;
    const auto visit = [&](Cell& cell) { return visitMatch(cell, area, wholeGrid, list); };
    // The last scan's rows are forgotten.
    for (std::size_t i = 0; i < matchColours_; ++i)
        matchRowsOf_[matchRows_[i].id] = 0;
    // Reset only after the loop, which needs the old count to find the ids to clear. The slots
    // themselves stay allocated for reuse.
    matchColours_ = 0;
    if (wholeGrid) {
        eachCell(grid, area, visit);
        // These checks saw past the viewport: the next scan of it checks every cell again.
        matchScan_.changes.all = true;
        return list;
    }
    return scan(Scan::Match, matchScan_, area, list, visit);
}

CTrigger::TriggerList& CTrigger::findTriggeredBySelf(TriggerList& list, bool wholeGrid) {
    const Grid& grid = *crun->game->grid;
    const GridRect& area = wholeGrid ? grid.bounds : grid.viewport;
    const auto visit = [&](Cell& cell) { return visitSelf(cell, list); };
    if (wholeGrid) {
        // Unlike the match search, this leaves the viewport's scan records untouched, because the
        // self check takes no extent and its answer is the same for both areas.
        eachCell(grid, area, visit);
        return list;
    }
    return scan(Scan::Self, selfScan_, area, list, visit);
}

CTrigger::TriggerList& CTrigger::findTriggeredByCell(TriggerList& list) {
    const Grid& grid = *crun->game->grid;
    // Covers the whole grid and not just the viewport, so trigger cells outside the view work too.
    return scan(Scan::Cell, cellScan_, grid.bounds, list, [&](Cell& cell) { return visitCell(cell, list); });
}

TriggerCombine* CTrigger::findTriggeredByCombine(Cell& a, Cell& b) {
    Gem* ga = a.gem.get();
    Gem* gb = b.gem.get();
    if (ga == nullptr || gb == nullptr)
        return nullptr;
    // The first cell's gem has precedence; the second is asked only when the first has no combine
    // trigger or its check fails.
    if (ga->triggerCombine && ga->triggerCombine->check(gb))
        return ga->triggerCombine.get();
    if (gb->triggerCombine && gb->triggerCombine->check(ga))
        return gb->triggerCombine.get();
    return nullptr;
}

TriggerSwap* CTrigger::findTriggeredBySwap(Cell& a, Cell& b) {
    Gem* ga = a.gem.get();
    Gem* gb = b.gem.get();
    // Unlike a combination, a swap may involve an empty cell: one gem is enough, and check must
    // then accept a null partner.
    if (ga != nullptr && ga->triggerSwap && ga->triggerSwap->check(gb))
        return ga->triggerSwap.get();
    if (gb != nullptr && gb->triggerSwap && gb->triggerSwap->check(ga))
        return gb->triggerSwap.get();
    return nullptr;
}

// --- processing --------------------------------------------------------------------------------

void CTrigger::keep(const Trigger& trigger) {
    holdGems(trigger, kept_);
}

// Triggers point at gems without owning them. Taking shared ownership of the gem and its partners
// keeps those pointers usable after a kill has taken the gems off the grid. A gem that no shared
// pointer owns is skipped.
void CTrigger::holdGems(const Trigger& trigger, std::vector<std::shared_ptr<Gem>>& into) {
    const auto hold = [&into](Gem* gem) {
        if (gem != nullptr)
            if (auto owned = gem->weak_from_this().lock())
                into.push_back(std::move(owned));
    };
    hold(trigger.gem);
    if (const auto* match = dynamic_cast<const TriggerMatch*>(&trigger)) {
        for (Gem* g : match->matchingWith)
            hold(g);
    } else if (const auto* combine = dynamic_cast<const TriggerCombine*>(&trigger)) {
        hold(combine->combinedWith);
    } else if (const auto* swap = dynamic_cast<const TriggerSwap*>(&trigger)) {
        hold(swap->swappedWith);
    }
}

void CTrigger::processTriggeredList(TriggerList& list) {
    // All gems are held before the first kill, because a kill may remove a gem whose trigger
    // stands later in the list, and that trigger belongs to its gem. Each trigger is tested again
    // just before its turn, since earlier kills may have spoiled it.
    const Processing scope(*this);
    for (const Trigger* t : list)
        keep(*t);
    std::stable_sort(list.begin(), list.end(), &CTrigger::triggersSort);
    for (Trigger* t : list)
        if (t->isTriggered && t->isValid())
            processTriggered(*t);
    onObjectivesProcessedTriggeredComplete();
}

void CTrigger::processTriggered(Trigger& trigger) {
    const Processing scope(*this);
    keep(trigger);
    // Only the trigger's own gem is killed here, so trigger.gem must not be null.
    crun->cgem->kill(*trigger.gem, std::make_shared<Death>(*trigger.gem));
}

CTrigger::MoveList& CTrigger::findMoves(bool) {
    moves.clear();
    return moves;
}

// --- keeping the board playable ----------------------------------------------------------------

CTrigger::CellList CTrigger::getShuffleableCells(bool wholeGrid) {
    const Grid& grid = *crun->game->grid;
    CellList out;
    eachCell(grid, wholeGrid ? grid.bounds : grid.viewport, [&](Cell& cell) {
        const Gem* gem = cell.gem.get();
        if (!cell.isEnabled || !cell.isOpen || gem == nullptr || !crun->cgem->canShuffle(*gem))
            return;
        // canShuffle is expected to have refused creepers, so one found here is a programming
        // error. It is a logic_error, which the runtime_error handler of ensureMovesStart would
        // not swallow.
        if (gem->type && dynamic_cast<const TypeCreeper*>(gem->type.get()) != nullptr)
            throw std::logic_error("getShuffleableCells: Creeper in shuffleables");
        out.push_back(&cell);
    });
    return out;
}

// Prepares the opening board, which needs at least one move and no match already standing. Works
// on the whole grid, since the camera may later show any part of it.
void CTrigger::ensureMovesStart() {
    log().info("ensureMovesStart");
    // Both conditions must hold: 4 moves and 0 matches pass, 4 moves and 1 match do not. The
    // matches go to scratch, so the list used by the timed check is not disturbed.
    const auto counts = [this](const char* line) {
        findMoves(true);
        scratch.clear();
        findTriggeredByMatch(scratch, true);
        log().info(line, "moves:", moves.size(), "matches:", scratch.size());
        return !moves.empty() && scratch.empty();
    };
    if (counts("ensureMovesStart: before"))
        return;
    CellList cells = getShuffleableCells(true);
    // Only placeholder cells may be rearranged; gems that the level fixes in place stay where they
    // are.
    std::erase_if(cells, [](const Cell* cell) { return !cell->isPlaceholder; });
    // A level of fixed gems only opens as it was drawn.
    if (cells.empty()) {
        log().warn("ensureMovesStart: nothing to shuffle");
        return;
    }
    try {
        shuffle(cells, true, true);
        crun->events->onShuffle(true, shuffleAttempts, {});
    } catch (const std::runtime_error& failure) {
        // A failed shuffle is reported but does not stop the level from opening.
        log().error("ensureMovesStart:", failure.what());
        crun->events->onShuffle(false, shuffleAttempts, failure.what());
    }
    // The answer is not used: the call refreshes moves for the new board and logs the counts.
    counts("ensureMovesStart: after");
}

// Resolves with true when there are moves or the shuffle succeeded, and with false when the
// shuffle failed.
Promise<bool> CTrigger::ensureMovesAvailable() {
    findMoves(false);
    crun->events->onMovesFound(moves);
    if (!moves.empty()) {
        log().info("ensureMovesAvailable: has moves");
        return Promise<bool>::resolvedWith(true);
    }
    log().info("ensureMovesAvailable: shuffling");
    // Both holds last until the shuffle has ended: without them a scan could kill gems, or a fall
    // could move them, out of the cells collected below.
    isShuffling = true;
    crun->cfall->isEnabled = false;
    CellList cells;
    try {
        cells = getShuffleableCells(false);
    } catch (...) {
        // The finish step is not attached to any promise yet, so the holds are undone by hand
        // before the error goes on.
        isShuffling = false;
        crun->cfall->isEnabled = true;
        throw;
    }
    // The animations may outlast the run, so each later step asks this pointer whether the run
    // still exists before it touches any member.
    std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    // Whatever happens the scan and the fall resume; a shuffle that cannot be done is logged and
    // the level goes on with the board as it stands.
    const auto finish = [this, weak] {
        if (weak.expired())
            return;
        isShuffling = false;
        findMoves(false);
        crun->cfall->isEnabled = true;
    };
    return crun->vcgame->playShuffleBefore(std::move(cells))
        .then([this, weak](std::vector<Cell*> before) {
            // The rejection skips the second animation and reaches the failure handler below,
            // which does not report an event for a run that is gone.
            if (weak.expired())
                return Promise<std::vector<Cell*>>::rejectedWith("cancelled");
            shuffle(before, false, false);
            crun->events->onShuffle(true, shuffleAttempts, {});
            return crun->vcgame->playShuffleAfter(std::move(before));
        })
        .then(
            [finish](const std::vector<Cell*>&) {
                finish();
                return true;
            },
            [this, weak, finish](const Reason& reason) {
                if (!weak.expired() && reason.message() != "cancelled")
                    crun->events->onShuffle(false, shuffleAttempts, reason.message());
                finish();
                log().error("ensureMovesAvailable:", reason.message());
                return false;
            });
}

Promise<bool> CTrigger::onIdle() {
    return ensureMovesAvailable();
}

// --- the objectives ------------------------------------------------------------------------------

void CTrigger::onObjectivesTriggerMatch(Cell& cell) {
    crun->cobjectives->onTriggerMatch(cell);
}

void CTrigger::onObjectivesProcessedTriggeredComplete() {
    crun->cobjectives->onProcessedTriggeredComplete();
}

std::optional<unsigned> CTrigger::expendObjectiveLimit(unsigned most) {
    ObjectiveLimit* limit = crun->game->objectiveLimit;
    // No value means that the level has no limit at all, which differs from a limit with 0 left to
    // give.
    if (limit == nullptr)
        return std::nullopt;
    const unsigned given = limit->expend(most);
    limit->signalUpdated.dispatch();
    return given;
}

// --- the end-of-level bonus ----------------------------------------------------------------------

std::vector<std::shared_ptr<Gem>> CTrigger::getRandomGems() {
    // The gems come out in the grid's order; the random choice is made by expendLimit, which
    // shuffles them.
    const Grid& grid = *crun->game->grid;
    std::vector<std::shared_ptr<Gem>> out;
    for (const auto& gem : grid.gems) {
        if (!gem->isAlive || !gem->canMove || gem->isMoving || gem->cell == nullptr || !grid.isInViewport(gem->cell))
            continue;
        // Compares the exact class, so types derived from TypeNormal are left out, which a
        // dynamic_cast would let through.
        if (gem->type && orvane::ObjectUtils::getClass(*gem->type) == typeid(TypeNormal))
            out.push_back(gem);
    }
    return out;
}

Promise<bool> CTrigger::expendLimit() {
    std::vector<std::shared_ptr<Gem>> gems = getRandomGems();
    orvane::ArrayUtils::shuffle(gems, crun->random());
    // At most 9 are converted in one pass, and expendPass comes back for more.
    const std::optional<unsigned> given = expendObjectiveLimit(9);
    if (!given || *given == 0)
        return Promise<bool>::rejectedWith("cancelled");
    // The smaller number decides: 9 given with 5 gems at hand makes 5 power gems, and 3 given with
    // 20 gems makes 3.
    const std::size_t made = std::min<std::size_t>(*given, gems.size());
    for (std::size_t i = 0; i < made; ++i) {
        Gem& gem = *gems[i];
        auto death = std::make_shared<DeathFromLimitExcess>(gem);
        // The killed gem is replaced by a power gem, which triggerPowerful later finds and sets
        // off.
        death->respawn = std::make_shared<SpawnReplaceImmediate>(crun->cgem->createRandomEndGamePower(), &gem);
        crun->cgem->kill(gem, std::move(death));
    }
    // Nothing killed, nothing to wait for: the board would not move again to go idle.
    if (made == 0)
        return Promise<bool>::resolvedWith(true);
    return crun->getIdlePromise();
}

bool CTrigger::triggerPowerful() {
    // Killing may take gems off the board at once, so the list is read first.
    const std::vector<std::shared_ptr<Gem>> gems = crun->game->grid->gems.toList();
    bool any = false;
    for (const auto& gem : gems) {
        // Power gems anywhere on the grid are set off, not only those in the viewport.
        if (!gem->power)
            continue;
        // A power gem that cannot die would be set off on every pass: it does not ask for another.
        if (gem->isAlive && gem->isMortal)
            any = true;
        crun->cgem->kill(*gem, std::make_shared<Death>(*gem));
    }
    return any;
}

Promise<void> CTrigger::expendMovesAndPowerful() {
    // One deferred is handed from pass to pass and resolved by the last, so the caller waits on a
    // single promise for the whole bonus.
    Deferred<void> finished;
    expendPass(finished);
    return finished.promise();
}

void CTrigger::expendPass(Deferred<void> finished) {
    std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    Promise<bool> limit;
    try {
        limit = expendLimit();
    } catch (...) {
        // An exception is turned into a rejection, so it goes through the same chain as any other
        // failure and does not escape to the caller.
        limit = Promise<bool>::rejectedWith(Reason::fromCurrentException());
    }
    limit
        .after([this, weak, finished] {
            // The passes end when no living, mortal power gem was found. A run that is gone also
            // resolves the promise, so nobody is left waiting for it.
            if (weak.expired() || !triggerPowerful()) {
                finished.resolve();
                return;
            }
            // The next pass starts only when the board is at rest, so that it sees the power gems
            // and free places left by this one.
            crun->getIdlePromise().after([this, weak, finished] {
                if (weak.expired())
                    finished.resolve();
                else
                    expendPass(finished);
            });
        })
        .otherwise([finished](const Reason&) { finished.resolve(); });
}

} // namespace match3
