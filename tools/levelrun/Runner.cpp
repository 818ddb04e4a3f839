#include "levelrun/Runner.h"

#include "levelrun/BoardPrinter.h"
#include "levelrun/LevelController.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace levelrun {

using orvane::Value;

Runner::Runner(Options options) : options_(std::move(options)), loop_(options_.dt) {
    if (options_.wants(Options::Print::Events))
        events_ = std::make_unique<EventLog>(loop_);
}

Runner::~Runner() = default;

std::shared_ptr<match3::CGameRun> Runner::makeRun(const Value& document, EventLog* events) {
    LevelController controller(main_, events);
    controller.seed = options_.seed;
    auto level = std::make_shared<match3::Level>();
    level->levelData = document;
    return controller.createGame(std::move(level), options_.difficulty, options_.editor);
}

void Runner::build(const Value& document) {
    if (run_)
        throw std::logic_error("build: the level is built already");
    run_ = makeRun(document, events_.get());
}

const match3::Game& Runner::game() const {
    if (!run_)
        throw std::logic_error("game: the level is not built");
    return *run_->game;
}

match3::Game& Runner::game() {
    return const_cast<match3::Game&>(std::as_const(*this).game());
}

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

std::optional<std::string> Runner::checkRoundTrip() {
    const match3::Game& first = game();
    const Value written = first.toJSON();
    std::shared_ptr<match3::CGameRun> again;
    try {
        again = makeRun(written, nullptr);
    } catch (const std::exception& e) {
        return std::string("roundtrip: the written level does not read back: ") + e.what();
    }
    const Value rewritten = again->game->toJSON();
    if (rewritten != written) {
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

void Runner::watchIdle() {
    // The loop, and with it every pending callback, goes before the runner does.
    run_->getIdlePromise().then([this](bool) {
        ++idles_;
        watchIdle();
    });
}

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
    opening.otherwise([&](const orvane::Reason& reason) { refusal = reason.toString(); });
    loop_.flush();
    if (refusal) {
        refusal_ = "the opening was refused: " + *refusal;
        return Start::REFUSED;
    }
    watchIdle();
    result_ = run_->runGame();
    return Start::PLAYING;
}

bool Runner::waitIdle() {
    const unsigned before = idles_;
    for (std::uint64_t n = 0; n < options_.maxFrames; ++n) {
        if (idles_ != before)
            return true;
        loop_.step();
    }
    return idles_ != before;
}

void Runner::playFrames(std::uint64_t count) {
    for (std::uint64_t n = 0; n < count; ++n)
        loop_.step();
}

} // namespace levelrun
