// One level played headless: the document read into an edition run with null (or recording)
// views on a manual-clock loop, then the opening and frames of a fixed length. Every draw comes
// from the run's seeded stream, so the same document and options play the same way.
#pragma once

#include "levelrun/EventLog.h"
#include "levelrun/HeadlessLoop.h"
#include "levelrun/LevelController.h"
#include "levelrun/Options.h"
#include "levelrun/ViewDisplay.h"
#include "levelrun/seams/HeadlessMain.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"
#include "runtime/random/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace match3 {
class CGameRun;
class ScriptedTouchSource;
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

    // Reads the document into the run, with recording views when events are printed and the
    // engine's own events logged when events or the search are printed. The reader's errors
    // escape (std::invalid_argument with its message).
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

    // One entry of what the moves did: a move counted, or a token the board refused.
    struct PlayedMove {
        std::string token;
        // Empty for a token the board took.
        std::string refusal;
        // False for a tap that set something off without costing a move, and for refusals.
        bool counted = true;
    };
    enum class Play { DONE, STUCK, DECIDED };
    // The tokens in order, each drag or tap after the board came to rest unless no-wait, then a
    // last rest. DECIDED as soon as the level has a result.
    Play playMoves(const std::vector<MoveToken>& tokens);
    // Up to `count` moves from the engine's move search, the best or a random one each time.
    Play playAuto(std::uint64_t count, Options::Pick pick);
    // One move sent as it was recorded: at that frame, without waiting for rest.
    struct Recorded {
        std::uint64_t frame;
        MoveToken token;
    };
    // The recorded moves at their frames, then a last rest; a frame already passed is an error
    // (std::invalid_argument).
    Play playRecorded(const std::vector<Recorded>& moves);
    // Every drag, tap and booster sent, with the frame it was sent at, refused ones included.
    const std::vector<Recorded>& sent() const { return sent_; }
    // One hash of the final board, the score and the moves counted: 16 hex digits.
    std::string hash() const;
    const std::vector<PlayedMove>& played() const { return played_; }
    // Moves counted since play started.
    unsigned moves() const { return moves_; }
    // Null while the level is undecided.
    std::shared_ptr<match3::LevelResult> result() const;

    std::uint64_t frame() const { return loop_.frame(); }
    // Times the board came to rest (the run's idle chain finished) since play started.
    unsigned idles() const { return idles_; }
    const match3::Game& game() const;
    match3::Game& game();
    // The run itself, for what calls the engine directly (the benchmarks).
    match3::CGameRun& run();
    // Null unless events are printed.
    const EventLog* events() const { return events_.get(); }
    // The moves the move search found at each idle; null unless the search is printed.
    const EventLog* search() const { return search_.get(); }
    // Called each time the board has come to rest during play, with the count of idles so far.
    std::function<void(unsigned)> onIdle;
    // Errors that escaped the engine during play, in order, then a refused opening.
    std::vector<std::string> errors() const;
    // With --shot-at: the frames up to the shot's time when play has not reached it; false when
    // max frames pass first.
    bool playUntilShot();
    // The frame drawn at the shot's time, once it was reached.
    const std::optional<rt::BitmapData>& shot() const { return shot_; }

private:
    std::shared_ptr<match3::CGameRun> makeRun(const orvane::Value& document, EventLog* events, EventLog* search,
                                              const ViewSetup* view = nullptr);
    // The built run's game screen on the display, and the shot's timer.
    void showView();
    void watchIdle();
    void watchMove();
    // The wait before a move: at once when the board rests already.
    bool settle();
    // Taps the screen once the edition's final scene waits for it.
    void tapFinalScene();
    // Sends the drag or tap through the board input; a refusal is recorded with its reason.
    void send(const MoveToken& token);
    // A booster of the bar used as its button does, aimed at the token's cell when it needs one.
    bool sendBooster(const MoveToken& token);
    // Sends a drag, tap or booster token; false when a booster use did not settle in max frames.
    bool dispatch(const MoveToken& token);
    bool decided() const;

    Options options_;
    HeadlessLoop loop_;
    std::unique_ptr<EventLog> events_;
    std::unique_ptr<EventLog> search_;
    HeadlessMain main_;
    // Draws of the runner's own (--pick random), apart from the rules' stream so that a replay
    // of the moves draws the same rules.
    rt::Random picks_;
    std::vector<Recorded> sent_;
    std::optional<std::string> refusal_;
    unsigned idles_ = 0;
    unsigned moves_ = 0;
    // The board came to rest and nothing moved it since.
    bool resting_ = false;
    std::vector<PlayedMove> played_;
    std::shared_ptr<match3::ScriptedTouchSource> touch_;
    // With --view; goes after the run.
    std::unique_ptr<ViewDisplay> display_;
    bool finalTapped_ = false;
    ViewSetup view_;
    std::optional<rt::BitmapData> shot_;
    std::shared_ptr<match3::CGameRun> run_;
    orvane::Promise<std::shared_ptr<match3::LevelResult>> result_;
};

} // namespace levelrun
