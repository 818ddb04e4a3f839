// One level being played: owns the game and one instance of every controller and view-
// controller, builds them in a fixed order, drives them once per frame, runs the idle chain
// after the board comes to rest and counts moves. Always held by a std::shared_ptr.
#pragma once

#include "match3/model/game/gems/types/BoardRun.h"
#include "orvane/promise/Promise.h"
#include "runtime/random/Random.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace match3 {

class CBoosters;
class CCamera;
class CCell;
class CFall;
class CGem;
class CGrid;
class CHelp;
class CInput;
class CLevelBuilder;
class CModifiers;
class CObjectives;
class CProperties;
class CTrigger;
class Game;
class ICMain;
class IFrameListener;
class IRunEvents;
class IVCBoosters;
class IVCCell;
class IVCGame;
class IVCGem;
class IVCGrid;
class IVCObjectives;
class IVCProperties;
class IVGame;
class LevelResult;

class CGameRun : public BoardRun, public std::enable_shared_from_this<CGameRun> {
public:
    // Seed of the rules' random stream until init is given another one.
    static constexpr std::uint64_t DEFAULT_SEED = 1;

    // Makes every controller and the null view-controllers, in the fixed order. The fields
    // below are public: a layer above (a subclass, or the board presentation's level flow)
    // replaces any of them before init.
    CGameRun();
    ~CGameRun() override;
    CGameRun(const CGameRun&) = delete;
    CGameRun& operator=(const CGameRun&) = delete;

    ICMain* cmain = nullptr;
    std::shared_ptr<Game> game;
    bool editorMode = false;
    // While true, update does nothing (the camera sets it during a pan).
    bool paused = false;

    std::shared_ptr<CLevelBuilder> clevel;
    std::shared_ptr<CGrid> cgrid;
    std::shared_ptr<CCell> ccell;
    std::shared_ptr<CFall> cfall;
    std::shared_ptr<CGem> cgem;
    std::shared_ptr<CTrigger> ctrigger;
    std::shared_ptr<CProperties> cproperties;
    std::shared_ptr<CInput> cinput;
    std::shared_ptr<CObjectives> cobjectives;
    std::shared_ptr<CModifiers> cmodifiers;
    std::shared_ptr<CBoosters> cboosters;
    std::shared_ptr<CCamera> ccamera;
    std::shared_ptr<CHelp> chelp;

    std::shared_ptr<IVCGame> vcgame;
    std::shared_ptr<IVCGrid> vcgrid;
    std::shared_ptr<IVCObjectives> vcobjectives;
    std::shared_ptr<IVCCell> vccell;
    std::shared_ptr<IVCGem> vcgem;
    std::shared_ptr<IVCBoosters> vcboosters;
    std::shared_ptr<IVCProperties> vcproperties;
    // The board view, taken from vcgame once the views are made.
    std::shared_ptr<IVGame> vgame;
    // Told what the engine does on its own account; nobody listens by default.
    std::shared_ptr<IRunEvents> events;
    // The per-frame hook, made when play starts; dropping it stops the frames.
    std::unique_ptr<IFrameListener> frameListener;

    // initControllers, initState, initViews. Errors of the level document escape.
    void init(ICMain& cmain, std::shared_ptr<Game> game, bool editorMode = false);
    void initControllers(ICMain& cmain, std::shared_ptr<Game> game, bool editorMode);
    void initState();
    void initViews();

    // The level's opening: objectives message, then the camera's first placement, then the
    // level-start boosters, each whatever the outcome of the one before.
    orvane::Promise<bool> startGame();
    // Starts play: special generation, objectives and hints on, frames, input, tutorial.
    // Resolves with the level's result.
    orvane::Promise<std::shared_ptr<LevelResult>> runGame();

    // One frame: the flow graph, the fall, the trigger scan, unless paused.
    void update(double elapsed);
    // True when a scan found nothing to process (what it found has been processed).
    bool canIdle();
    // The board moves again: cancels the hint.
    void wake();
    // The idle chain: objectives, modifiers (after-move or idle step), camera, shuffle check,
    // hint; then the idle promise resolves.
    void idle();
    // Counts a move: objectives and modifiers told, the move promise resolved.
    void startMove();
    // Resolves with true when the next move starts.
    orvane::Promise<bool> getMovePromise();
    // Resolves with true when the next idle chain has finished.
    orvane::Promise<bool> getIdlePromise();
    void stopInput();
    void resumeInput();

    // --- BoardRun: what the gem kinds' hooks use
    rt::Random& random() override { return random_; }
    std::shared_ptr<Gem> clone(const Gem& gem) override;
    bool kill(Gem& gem, std::shared_ptr<Death> death) override;

protected:
    // A move was started since the last idle.
    bool moveInProgress = false;

private:
    std::weak_ptr<CGameRun> self(const char* operation);
    void resolveIdle();

    rt::Random random_{DEFAULT_SEED};
    std::optional<orvane::Deferred<bool>> moveDeferred_;
    std::optional<orvane::Deferred<bool>> idleDeferred_;
};

} // namespace match3
