// One level played headless: the document read into an edition run with null (or recording)
// views on a manual-clock loop, then the opening and frames of a fixed length. Every draw comes
// from the run's seeded stream, so the same document and options play the same way.
#pragma once

#include "levelrun/EventLog.h"
#include "levelrun/HeadlessLoop.h"
#include "levelrun/Options.h"
#include "match3/controller/game/seams/NullCMain.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace match3 {
class CGameRun;
class Game;
class LevelResult;
} // namespace match3

namespace levelrun {

class Runner {
public:
    explicit Runner(Options options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Reads the document into the run, with recording views when events are printed. The
    // reader's errors escape (std::invalid_argument with its message).
    void build(const orvane::Value& document);
    // Writes the built game as a document, reads that into a second run and compares the two
    // documents and boards: nothing when they agree, else where they first differ.
    std::optional<std::string> checkRoundTrip();
    enum class Start { PLAYING, STUCK, REFUSED };
    // The opening, then play (frames, input, objectives) once it has succeeded. STUCK when the
    // opening did not end within max frames; a refusal is one of errors().
    Start startPlay();
    // Frames until the board next comes to rest; false when max frames pass first.
    bool waitIdle();
    void playFrames(std::uint64_t count);

    std::uint64_t frame() const { return loop_.frame(); }
    // Times the board came to rest (the run's idle chain finished) since play started.
    unsigned idles() const { return idles_; }
    const match3::Game& game() const;
    match3::Game& game();
    // Null unless events are printed.
    const EventLog* events() const { return events_.get(); }
    // Errors that escaped the engine during play, in order, then a refused opening.
    std::vector<std::string> errors() const;

private:
    std::shared_ptr<match3::CGameRun> makeRun(const orvane::Value& document, EventLog* events);
    void watchIdle();

    Options options_;
    HeadlessLoop loop_;
    std::unique_ptr<EventLog> events_;
    match3::NullCMain main_;
    std::optional<std::string> refusal_;
    unsigned idles_ = 0;
    std::shared_ptr<match3::CGameRun> run_;
    orvane::Promise<std::shared_ptr<match3::LevelResult>> result_;
};

} // namespace levelrun
