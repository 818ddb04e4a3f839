/*
 * Builds a level into a run on a headless frame loop, plays moves on it and reports how it ended.
 * The order is build, startPlay, then one of the play methods; these feed every token through
 * dispatch(), which logs it with its frame and sends it as a touch or a booster use. Promise
 * callbacks keep the shared idle count, move count and resting flag up to date, and the code that
 * sends and waits reads them to learn what happened. Waits for the board are bounded by the
 * maxFrames option and give up as stuck.
 */
#include "levelrun/Runner.h"

#include "levelrun/BoardPrinter.h"
#include "levelrun/LevelController.h"
#include "levelrun/MoveTokens.h"
#include "levelrun/OptionsParser.h"
#include "levelrun/seams/AimedVCBoosters.h"
#include "levelrun/seams/ViewBoosters.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "pwk/view/game/games/VGamePWK.h"
#include "runtime/display/DisplayObject.h"
#include "testing/match3/controller/game/seams/ScriptedTouchSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace levelrun {

using orvane::Value;

// The loop and the picks read the member options_, not the moved-from parameter, so options_ must
// stay declared before them in the class. An unknown booster type makes the constructor throw.
Runner::Runner(Options options) : options_(std::move(options)), loop_(options_.dt), picks_(options_.seed) {
    // A log exists only when its print was asked for; otherwise a null pointer is passed on to the
    // run.
    if (options_.wants(Options::Print::Events))
        events_ = std::make_unique<EventLog>(loop_);
    if (options_.wants(Options::Print::Search))
        search_ = std::make_unique<EventLog>(loop_);
    std::vector<std::shared_ptr<match3::Booster>>& owned = main_.playerBoosters().all;
    for (const auto& [type, quantity] : options_.boosters) {
        auto booster = match3::CBoosters::createBooster(type);
        if (!booster)
            throw std::invalid_argument("unknown booster \"" + type + "\"");
        booster->setQuantity(quantity);
        owned.push_back(std::move(booster));
    }
    // A selected type the player does not hold is passed over. The boosters added for the continue
    // offer come later and so are not selected here.
    for (const std::string& type : options_.select)
        if (auto booster = main_.playerBoosters().getBooster(type))
            booster->setSelected(true);
    if (options_.view != Options::View::None) {
        display_ = std::make_unique<ViewDisplay>(options_.shotAt.has_value(), options_.shotScale);
        view_.kind = options_.view;
        view_.watch.log = events_.get();
        view_.assets = options_.assets;
        // The clock is frames times frame length, not wall time: 90 frames at 0.02 read as 1.8
        // seconds. It points at this runner's loop, so it must not be used after the runner is
        // gone.
        const double dt = options_.dt;
        const HeadlessLoop* clock = &loop_;
        view_.watch.seconds = [clock, dt] { return static_cast<double>(clock->frame()) * dt; };
        if (options_.shotAt) {
            view_.atlas = display_->loadGridAtlas(options_.assets);
            view_.mainAtlas = display_->loadMainAtlas(options_.assets);
            view_.background = display_->loadGameBackground(options_.assets);
        }
    }
    // The offer needs the player's booster of its kind, none held until bought.
    if (options_.continueOffer == Options::Continue::Always)
        for (const char* type : {"moves", "defuse"})
            if (!main_.playerBoosters().getBooster(type))
                owned.push_back(match3::CBoosters::createBooster(type));
}

Runner::~Runner() {
    // The screen leaves the display while its run is still there.
    if (run_ && display_)
        if (auto screen = std::dynamic_pointer_cast<rt::DisplayObject>(run_->vgame))
            screen->removeFromParent(true);
    // The run is released before the display, whatever order the members are declared in.
    run_.reset();
    display_.reset();
}

// Serves both the played run and the second one of checkRoundTrip(). Seed, difficulty, editor flag
// and boosters come from the same place for both, so a difference between them stems from the
// document. The seed is set before the game is created.
std::shared_ptr<match3::CGameRun> Runner::makeRun(const Value& document, EventLog* events, EventLog* search,
                                                  const ViewSetup* view) {
    LevelController controller(main_, events, search, options_.continueOffer == Options::Continue::Always, view);
    controller.seed = options_.seed;
    auto level = std::make_shared<match3::Level>();
    level->levelData = document;
    level->boosters = main_.playerBoosters().all;
    return controller.createGame(std::move(level), options_.difficulty, options_.editor);
}

void Runner::build(const Value& document) {
    if (run_)
        throw std::logic_error("build: the level is built already");
    run_ = makeRun(document, events_.get(), search_.get(), display_ ? &view_ : nullptr);
    if (display_)
        showView();
}

// Puts the screen on display and arranges the screenshot. A time of zero or less is captured here
// after a flush, without stepping a frame; a later one is only scheduled, and comes when the loop
// is stepped far enough.
void Runner::showView() {
    display_->show(std::dynamic_pointer_cast<rt::DisplayObject>(run_->vgame));
    if (!options_.shotAt)
        return;
    if (*options_.shotAt <= 0) {
        loop_.flush();
        shot_ = display_->capture();
        return;
    }
    // The option is in seconds and the timer in milliseconds: 1.5 becomes 1500.
    loop_.loop().setTimeout(*options_.shotAt * 1000, [this] { shot_ = display_->capture(); });
}

// Returns true at once if no shot was asked for or it is already taken, and false if maxFrames
// steps did not bring it.
bool Runner::playUntilShot() {
    for (std::uint64_t n = 0; options_.shotAt && !shot_; ++n) {
        if (n == options_.maxFrames)
            return false;
        loop_.step();
    }
    return true;
}

const match3::Game& Runner::game() const {
    if (!run_)
        throw std::logic_error("game: the level is not built");
    return *run_->game;
}

match3::Game& Runner::game() {
    // as_const selects the const overload, which holds the check for a built level; without it
    // this method would call itself endlessly.
    return const_cast<match3::Game&>(std::as_const(*this).game());
}

match3::CGameRun& Runner::run() {
    if (!run_)
        throw std::logic_error("run: the level is not built");
    return *run_;
}

// The loop's own errors come first, then the refusal of the opening if startPlay() met one.
std::vector<std::string> Runner::errors() const {
    std::vector<std::string> out = loop_.errors();
    if (refusal_)
        out.push_back(*refusal_);
    return out;
}

namespace {

// The first line where two texts differ, 1-based, with both lines.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    for (unsigned line = 1;; ++line) {
        const bool hasLeft = static_cast<bool>(std::getline(left, l));
        const bool hasRight = static_cast<bool>(std::getline(right, r));
        if (!hasLeft && !hasRight)
            return {};
        if (!hasLeft || !hasRight || l != r)
            return "line " + std::to_string(line) + ": \"" + (hasLeft ? l : "") + "\" became \"" + (hasRight ? r : "") +
                   "\"";
    }
}

} // namespace

// Writes the current game, builds a second run from that document and compares the two, first as
// documents and then as printed boards. Returns nothing when they agree, else a message on the
// first difference. The level must be built.
std::optional<std::string> Runner::checkRoundTrip() {
    const match3::Game& first = game();
    const Value written = first.toJSON();
    std::shared_ptr<match3::CGameRun> again;
    try {
        // The second run gets no logs and no view, so building it adds nothing to the printed
        // events or to the screen.
        again = makeRun(written, nullptr, nullptr);
    } catch (const std::exception& e) {
        return std::string("roundtrip: the written level does not read back: ") + e.what();
    }
    const Value rewritten = again->game->toJSON();
    if (rewritten != written) {
        // The diff is a JSON Patch, a list of operations that each name a path; the first one is
        // enough to point at the trouble.
        const Value patch = Value::diff(written, rewritten);
        const std::string path = patch.empty() ? std::string() : patch[0].value("path", std::string());
        return "roundtrip: the level read back writes differently at \"" + path + "\"";
    }
    const std::string before = BoardPrinter(*first.grid).text();
    const std::string after = BoardPrinter(*again->game->grid).text();
    if (before != after)
        return "roundtrip: the board read back differs at " + firstDifference(before, after);
    return std::nullopt;
}

// A promise settles once, so each callback ends by watching for the next idle. The count and the
// resting flag are set before onIdle is called, so the hook sees the board as at rest.
void Runner::watchIdle() {
    // The loop, and with it every pending callback, goes before the runner does.
    run_->getIdlePromise().then([this](bool) {
        ++idles_;
        resting_ = true;
        if (onIdle)
            onIdle(idles_);
        watchIdle();
    });
}

// Renews itself like watchIdle(). A counted move wakes the board, hence the cleared flag; send()
// compares moves_ before and after a touch to tell whether the move counted.
void Runner::watchMove() {
    run_->getMovePromise().then([this](bool) {
        ++moves_;
        resting_ = false;
        watchMove();
    });
}

// Plays the opening to its end and then starts the level. STUCK means the opening did not settle
// within maxFrames steps; REFUSED means it settled with a refusal, which errors() then reports.
Runner::Start Runner::startPlay() {
    if (!run_)
        throw std::logic_error("startPlay: the level is not built");
    // As the app's level flow does: the opening, and play once it has succeeded.
    orvane::Promise<bool> opening = run_->startGame();
    loop_.flush();
    for (std::uint64_t n = 0; !opening.completed() && n < options_.maxFrames; ++n)
        loop_.step();
    if (!opening.completed())
        return Start::STUCK;
    std::optional<std::string> refusal;
    // The callback writes to a local variable by reference. The opening has already settled, so
    // the flush below runs the callback while that variable still exists.
    opening.otherwise([&](const orvane::Reason& reason) { refusal = reason.toString(); });
    loop_.flush();
    if (refusal) {
        refusal_ = "the opening was refused: " + *refusal;
        return Start::REFUSED;
    }
    // Watching begins before runGame(), so the first idle or move of play finds its callback in
    // place.
    watchIdle();
    watchMove();
    // The moves come through the board's own input as touches of this source.
    touch_ = std::make_shared<match3::ScriptedTouchSource>();
    // A set touch_ is also what the play methods take as the sign that play has started.
    run_->cinput->touchListener = touch_;
    result_ = run_->runGame();
    return Start::PLAYING;
}

// Waits for a new idle, not for the state of rest: on a board already at rest it would run until
// something moved. settle() therefore looks at resting_ first.
bool Runner::waitIdle() {
    const unsigned before = idles_;
    for (std::uint64_t n = 0; n < options_.maxFrames; ++n) {
        if (idles_ != before)
            return true;
        loop_.step();
    }
    // An idle reached in the very last step still counts.
    return idles_ != before;
}

void Runner::playFrames(std::uint64_t count) {
    for (std::uint64_t n = 0; n < count; ++n)
        loop_.step();
}

std::shared_ptr<match3::LevelResult> Runner::result() const {
    // Callbacks run later; the value is read where it is stored.
    if (!result_.valid() || !result_.resolved())
        return nullptr;
    return result_.resolver()->value();
}

bool Runner::decided() const {
    return result_.valid() && result_.completed();
}

// Brings the board to rest, and a won level on to its result. A level that is not won is done at
// the first rest. False means one of the two waits used up maxFrames.
bool Runner::settle() {
    if (!resting_ && !waitIdle())
        return false;
    // A won level rests between the passes of its end-of-level bonus: play on to its result.
    for (std::uint64_t n = 0; run_->cobjectives->success && !decided(); ++n) {
        if (n == options_.maxFrames)
            return false;
        // A view may hold a won level until the player taps; stepping alone would then not bring
        // the result.
        tapFinalScene();
        loop_.step();
    }
    return true;
}

void Runner::tapFinalScene() {
    // Null without a display, or when the screen is of another kind; there is then nothing to tap.
    auto* screen = display_ ? dynamic_cast<pwk::VGamePWK*>(run_->vgame.get()) : nullptr;
    if (!screen || !screen->isWaitingForTap() || finalTapped_)
        return;
    // As a player ends a won level: one tap in the middle of the screen.
    finalTapped_ = true;
    if (events_)
        events_->record("view.finalTap");
    display_->tap(std::floor(screen->w() / 2), std::floor(screen->h() / 2));
}

namespace {

const char* directionName(MoveToken::Direction direction) {
    switch (direction) {
    case MoveToken::Direction::Left:
        return "left";
    case MoveToken::Direction::Right:
        return "right";
    case MoveToken::Direction::Up:
        return "up";
    case MoveToken::Direction::Down:
        return "down";
    }
    return "";
}

// The neighbour's offset in the drag's direction.
std::pair<int, int> step(MoveToken::Direction direction) {
    // Rows grow downwards, so up is -1 in y.
    switch (direction) {
    case MoveToken::Direction::Left:
        return {-1, 0};
    case MoveToken::Direction::Right:
        return {1, 0};
    case MoveToken::Direction::Up:
        return {0, -1};
    case MoveToken::Direction::Down:
        return {0, 1};
    }
    return {0, 0};
}

// Why the board would refuse the token before it is sent; empty when only playing it tells.
std::string refusalBefore(const match3::CGameRun& run, const MoveToken& token) {
    // The checks run from cheap to specific, and each relies on those before it: the cell must
    // exist before it is asked about. The answer is a forecast only, since send() sends the touch
    // regardless and drops the reason if the move counts.
    const match3::Grid& grid = *run.game->grid;
    const std::string at = std::to_string(token.x) + "," + std::to_string(token.y);
    match3::Cell* a = grid.getCellInViewport(token.x, token.y);
    if (a == nullptr)
        return "no cell at " + at;
    if (!run.cinput->enabled)
        return "the input is off";
    if (!run.cinput->isAllowed(a))
        return "the cell " + at + " is not allowed";
    // A tap needs no neighbour, so the checks below are for drags.
    if (token.kind == MoveToken::Kind::Tap)
        return a->gem ? std::string() : "no gem at " + at;
    // A drag right from 3,4 looks at the cell 4,4; one off the edge of the board finds no cell and
    // is refused.
    const auto [dx, dy] = step(token.direction);
    match3::Cell* b = grid.getCellInViewport(token.x + dx, token.y + dy);
    if (b == nullptr)
        return std::string("no cell ") + directionName(token.direction) + " of " + at;
    if (!run.cinput->isAllowed(b))
        return std::string("the cell ") + directionName(token.direction) + " of " + at + " is not allowed";
    if (!run.cgem->canInteractWith(a) || !run.cgem->canInteractWith(b))
        return "the gems cannot be moved";
    if (!run.cgem->canSwap(a, b))
        return "the cells cannot be swapped";
    return {};
}

} // namespace

// Logged before it is sent, because a booster may step the loop and the frame would then be too
// late for a replay. Refused tokens are logged as well. False means that a booster's use did not
// settle.
bool Runner::dispatch(const MoveToken& token) {
    sent_.push_back({loop_.frame(), token});
    if (token.kind == MoveToken::Kind::Booster)
        return sendBooster(token);
    send(token);
    return true;
}

bool Runner::sendBooster(const MoveToken& token) {
    // Stays uncounted to the end: a booster is no move, so it takes no number in print and no part
    // in hash().
    PlayedMove entry{OptionsParser::tokenText(token), {}, false};
    std::shared_ptr<match3::Booster> booster = main_.playerBoosters().getBooster(token.booster);
    if (!booster) {
        // A button of the bar with none owned: using it offers the purchase.
        booster = match3::CBoosters::createBooster(token.booster);
        if (booster)
            main_.playerBoosters().all.push_back(booster);
    }
    match3::Cell* cell = nullptr;
    const std::string at = std::to_string(token.x) + "," + std::to_string(token.y);
    // A booster that needs a cell must be aimed, and one that does not must not be. Only an aimed
    // token that passes both tests has its cell looked up.
    if (!booster)
        entry.refusal = "no booster " + token.booster;
    else if (booster->cellRequired && !token.aimed)
        entry.refusal = "the booster needs a cell: booster:" + token.booster + "@x,y";
    else if (!booster->cellRequired && token.aimed)
        entry.refusal = "the booster takes no cell";
    else if (token.aimed && (cell = run_->game->grid->getCellInViewport(token.x, token.y)) == nullptr)
        entry.refusal = "no cell at " + at;
    // A refusal is a finished outcome, so this returns true and play goes on to the next token.
    if (!entry.refusal.empty()) {
        played_.push_back(std::move(entry));
        return true;
    }
    // Whichever kind of booster view the run has receives the cell, or null for a booster without
    // one. It must be set before tryBooster().
    if (auto* aimed = dynamic_cast<AimedVCBoosters*>(run_->vcboosters.get()))
        aimed->aim = cell;
    if (auto* viewed = dynamic_cast<ViewVCBoosters*>(run_->vcboosters.get()))
        viewed->aim = cell;
    // The promise's callbacks may outlive this call when the use does not settle.
    struct Outcome {
        bool done = false;
        std::string refusal;
    };
    auto outcome = std::make_shared<Outcome>();
    // The board's print and the idle count are taken now, to tell afterwards whether the use woke
    // the board.
    const std::string before = BoardPrinter(*run_->game->grid).text();
    const unsigned idlesBefore = idles_;
    try {
        run_->cboosters->tryBooster(booster).then(
            [outcome](const std::shared_ptr<match3::Booster>&) { outcome->done = true; },
            [outcome](const orvane::Reason& reason) {
                outcome->done = true;
                outcome->refusal = "the booster was not used: " + reason.toString();
            });
    } catch (const std::exception& e) {
        outcome->done = true;
        outcome->refusal = std::string("the booster was not used: ") + e.what();
    }
    loop_.flush();
    for (std::uint64_t n = 0; !outcome->done && n < options_.maxFrames; ++n)
        loop_.step();
    if (auto* aimed = dynamic_cast<AimedVCBoosters*>(run_->vcboosters.get()))
        aimed->aim = nullptr;
    entry.refusal = outcome->done ? outcome->refusal : "the booster's use did not settle";
    // A use that changed the board wakes it; one that only added moves or lives leaves it at rest,
    // and so does one whose board already came to rest while its after-use still played.
    if (BoardPrinter(*run_->game->grid).text() != before && idles_ == idlesBefore)
        resting_ = false;
    played_.push_back(std::move(entry));
    return outcome->done;
}

// Sends a tap or drag and classifies it by what changed: a counted move, a tap that altered the
// board for free, or a refusal. The outcome is known after one flush, without stepping a frame.
void Runner::send(const MoveToken& token) {
    PlayedMove entry{OptionsParser::tokenText(token), refusalBefore(*run_, token)};
    const unsigned before = moves_;
    const double pitch = match3::BoardGeometry::pitch();
    // The half aims at the centre of the cell: column 3 with a pitch of 40 gives 140. A drag ends
    // at the centre of the neighbour.
    const double x = (token.x + 0.5) * pitch;
    const double y = (token.y + 0.5) * pitch;
    const bool wasResting = resting_;
    // A tap may set off what costs no move (a chest): only the board tells it was taken.
    std::string boardBefore;
    // Left empty for drags and for taps expected to be refused, and the test below reads empty as
    // nothing to compare.
    if (token.kind == MoveToken::Kind::Tap && entry.refusal.empty())
        boardBefore = BoardPrinter(*run_->game->grid).text();
    if (token.kind == MoveToken::Kind::Tap) {
        touch_->tap(x, y);
    } else {
        const auto [dx, dy] = step(token.direction);
        touch_->drag(x, y, x + dx * pitch, y + dy * pitch);
    }
    loop_.flush();
    // The move count outranks the forecast: a counted move loses any reason given beforehand.
    if (moves_ != before) {
        entry.refusal.clear();
    } else if (!boardBefore.empty() && BoardPrinter(*run_->game->grid).text() != boardBefore) {
        entry.refusal.clear();
        entry.counted = false;
        resting_ = false;
    } else {
        entry.counted = false;
        // The board exchanged the gems back, if it moved them at all: still at rest.
        resting_ = wasResting;
        // A reason found beforehand is more exact and is kept; this general one covers what only
        // playing could tell.
        if (entry.refusal.empty())
            entry.refusal = token.kind == MoveToken::Kind::Tap ? "nothing goes off on a tap there"
                                                               : "the swap makes no match, combine or power";
    }
    played_.push_back(std::move(entry));
}

// Plays the tokens in order and drops the rest once the level is decided. Before each move the
// board is settled unless noWait is set; an explicit wait token settles in either case. DECIDED
// means the level has ended, DONE that the tokens ran out first.
Runner::Play Runner::playMoves(const std::vector<MoveToken>& tokens) {
    if (!touch_)
        throw std::logic_error("playMoves: play has not started");
    for (const MoveToken& token : tokens) {
        if (decided())
            return Play::DECIDED;
        switch (token.kind) {
        case MoveToken::Kind::Wait:
            if (!settle())
                return Play::STUCK;
            break;
        case MoveToken::Kind::Frames:
            playFrames(token.frames);
            break;
        case MoveToken::Kind::Drag:
        case MoveToken::Kind::Tap:
        case MoveToken::Kind::Booster:
            if (!options_.noWait && !settle())
                return Play::STUCK;
            if (!dispatch(token))
                return Play::STUCK;
            break;
        }
    }
    if (!settle())
        return Play::STUCK;
    return decided() ? Play::DECIDED : Play::DONE;
}

// Plays up to count moves found by the game's own search, taking the first one found or a random
// one. The random picks are seeded with the run's seed.
Runner::Play Runner::playAuto(std::uint64_t count, Options::Pick pick) {
    if (!touch_)
        throw std::logic_error("playAuto: play has not started");
    std::vector<MoveToken> found;
    for (std::uint64_t n = 0; n < count; ++n) {
        if (decided())
            return Play::DECIDED;
        if (!options_.noWait && !settle())
            return Play::STUCK;
        found.clear();
        // The second look matters only with noWait, when the board may still be moving. At rest a
        // repeated search is skipped, since nothing has changed.
        for (int attempt = 0; attempt < 2 && found.empty(); ++attempt) {
            // While the board still falls there may be nothing to swap yet: look again at rest.
            if (attempt == 1 && resting_)
                break;
            if (attempt == 1 && !settle())
                return Play::STUCK;
            for (const auto& move : run_->ctrigger->findMoves(false))
                if (const auto token = MoveTokens::of(*move))
                    found.push_back(*token);
        }
        // The settling before the second look may have ended the level.
        if (decided())
            return Play::DECIDED;
        // Running out of moves is noted as an uncounted entry and ends the loop, not the play: the
        // board is still settled below.
        if (found.empty()) {
            played_.push_back({"auto", "the move search found no move", false});
            break;
        }
        std::size_t index = 0;
        if (pick == Options::Pick::Random) {
            // With five moves found, a pick of 0.7 gives 3.5 and so index 3. The min keeps the
            // index on the last entry should the product reach the size.
            index = static_cast<std::size_t>(picks_.next() * static_cast<double>(found.size()));
            index = std::min(index, found.size() - 1);
        }
        dispatch(found[index]);
    }
    if (!settle())
        return Play::STUCK;
    return decided() ? Play::DECIDED : Play::DONE;
}

// Sends each move at exactly its recorded frame without settling in between, so moves made while
// the board was still falling are repeated as they were.
Runner::Play Runner::playRecorded(const std::vector<Recorded>& moves) {
    if (!touch_)
        throw std::logic_error("playRecorded: play has not started");
    for (const Recorded& move : moves) {
        if (decided())
            return Play::DECIDED;
        // Frames can already have passed, for instance when a booster's use stepped the loop
        // beyond the next move. Sending late would be a different run, so this throws.
        if (move.frame < loop_.frame())
            throw std::invalid_argument("the recording's move " + OptionsParser::tokenText(move.token) + " at frame " +
                                        std::to_string(move.frame) + " comes after frame " +
                                        std::to_string(loop_.frame()));
        while (loop_.frame() < move.frame)
            loop_.step();
        if (!dispatch(move.token))
            return Play::STUCK;
    }
    if (!settle())
        return Play::STUCK;
    return decided() ? Play::DECIDED : Play::DONE;
}

std::string Runner::hash() const {
    // FNV-1a over the board's print, the score and each counted move's token.
    std::uint64_t h = 14695981039346656037ull;
    const auto add = [&h](const std::string& text) {
        for (const char c : text) {
            // The cast keeps a byte above 127 from being sign-extended, which would flip the upper
            // bits of the hash.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        // Closes each text with a byte that UTF-8 never contains, so "ab" then "c" hashes
        // differently from "a" then "bc".
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    add(BoardPrinter(*game().grid).text());
    add("score=" + std::to_string(game().score));
    for (const PlayedMove& move : played_)
        if (move.counted)
            add(move.token);
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills the digits from the right, four bits at a time: a value of 0x2a puts "a" last and "2"
    // before it, and the rest stay zeros, so the length is always 16.
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[static_cast<std::size_t>(i)] = DIGITS[h & 0xf];
    return out;
}

} // namespace levelrun
