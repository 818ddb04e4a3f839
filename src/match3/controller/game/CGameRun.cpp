/*
 * Wires a level's controllers together and drives them from building through play to each rest of
 * the board. Building goes through three stages: controllers and game, starting state, then views,
 * and play cannot begin until the last has supplied the board view. From then on a frame callback
 * feeds elapsed time to the grid, the fall and the trigger, while resting and moving are reported
 * through separate calls. Asynchronous steps hold the run weakly and lock it on entry, so a
 * pending promise does not keep a finished level alive.
 */
#include "match3/controller/game/CGameRun.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGrid.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/cameras/CCamera.h"
#include "match3/controller/game/cells/CCell.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/controller/game/modifiers/CModifiers.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/properties/CProperties.h"
#include "match3/controller/game/seams/ICMain.h"
#include "match3/controller/game/seams/ICTutorial.h"
#include "match3/controller/game/seams/IFrameListener.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/NullRunEvents.h"
#include "match3/controller/game/seams/NullVCBoosters.h"
#include "match3/controller/game/seams/NullVCCell.h"
#include "match3/controller/game/seams/NullVCGame.h"
#include "match3/controller/game/seams/NullVCGem.h"
#include "match3/controller/game/seams/NullVCGrid.h"
#include "match3/controller/game/seams/NullVCObjectives.h"
#include "match3/controller/game/seams/NullVCProperties.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/LevelResult.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace match3 {

using orvane::Deferred;
using orvane::Promise;

// Controllers receive the run while it is still under construction, before any shared_ptr owns it,
// so weak_from_this is empty here and self would throw. Work that needs a weak handle has to wait
// for init or later.
CGameRun::CGameRun() {
    clevel = std::make_shared<CLevelBuilder>(*this);
    cgrid = std::make_shared<CGrid>(*this);
    ccell = std::make_shared<CCell>(*this);
    cfall = std::make_shared<CFall>(*this);
    cgem = std::make_shared<CGem>(*this);
    ctrigger = std::make_shared<CTrigger>(*this);
    cproperties = std::make_shared<CProperties>(*this);
    cinput = std::make_shared<CInput>(*this);
    cobjectives = std::make_shared<CObjectives>(*this);
    cmodifiers = std::make_shared<CModifiers>(*this);
    cboosters = std::make_shared<CBoosters>(*this);
    ccamera = std::make_shared<CCamera>(*this);
    chelp = std::make_shared<CHelp>(*this);

    vcgame = std::make_shared<NullVCGame>(*this);
    vcgrid = std::make_shared<NullVCGrid>(*this);
    vcobjectives = std::make_shared<NullVCObjectives>(*this);
    vccell = std::make_shared<NullVCCell>(*this);
    vcgem = std::make_shared<NullVCGem>(*this);
    vcboosters = std::make_shared<NullVCBoosters>(*this);
    vcproperties = std::make_shared<NullVCProperties>(*this);
    events = std::make_shared<NullRunEvents>();
    paused = false;
}

// Defined here because the unique_ptr to the frame listener needs its complete type to delete it,
// and the header only forward-declares that type.
CGameRun::~CGameRun() = default;

// Gives callbacks a weak handle and turns a run without a shared owner into an immediate error
// naming the operation. Without the check, each later lock would fail and the callbacks would
// quietly do nothing.
std::weak_ptr<CGameRun> CGameRun::self(const char* operation) {
    std::weak_ptr<CGameRun> weak = weak_from_this();
    if (weak.expired())
        throw std::logic_error(std::string(operation) + ": the run must be held by a std::shared_ptr");
    return weak;
}

// --- building ----------------------------------------------------------------------------------

void CGameRun::init(ICMain& main, std::shared_ptr<Game> newGame, bool editor) {
    initControllers(main, std::move(newGame), editor);
    initState();
    initViews();
}

void CGameRun::initControllers(ICMain& main, std::shared_ptr<Game> newGame, bool editor) {
    // Called for its check alone; the returned handle is dropped.
    self("init");
    if (!newGame)
        throw std::logic_error("init: no game");
    // Kept as a plain pointer without ownership, so the object must stay alive as long as the run
    // uses it.
    cmain = &main;
    game = std::move(newGame);
    editorMode = editor;

    const auto initAll = [](std::initializer_list<CGameController*> controllers) {
        for (CGameController* c : controllers)
            c->init();
    };
    // The list order is the init order, and entries are dereferenced unchecked, so a replaced
    // controller must not be null. These inits all run before the level is prepared and so cannot
    // count on its results; the view-controllers' inits come after both the level and the
    // viewport.
    initAll({clevel.get(), cgrid.get(), ccell.get(), cfall.get(), cgem.get(), ctrigger.get(), cproperties.get(),
             cinput.get(), cobjectives.get(), cmodifiers.get(), cboosters.get(), ccamera.get(), chelp.get()});
    clevel->prepareGame();
    ccamera->initViewport();
    initAll({vccell.get(), vcgem.get(), vcobjectives.get(), vcgrid.get(), vcboosters.get(), vcproperties.get(),
             vcgame.get()});
}

void CGameRun::initState() {
    if (!editorMode)
        ctrigger->ensureMovesStart();
}

void CGameRun::initViews() {
    vcgame->initVGame();
    vcgame->setupVGame();
    vgame = vcgame->vgame;
}

// --- playing -----------------------------------------------------------------------------------

Promise<bool> CGameRun::startGame() {
    auto weak = self("startGame");
    // Both links use after, so a failed opening still leads to the camera and then the boosters.
    // If the run is gone, each link rejects with "cancelled" instead of touching it.
    return vcgame->playBegin()
        .after([weak] {
            auto run = weak.lock();
            return run ? run->ccamera->onStart() : Promise<bool>::rejectedWith("cancelled");
        })
        .after([weak] {
            auto run = weak.lock();
            return run ? run->cboosters->useLevelBoosters() : Promise<bool>::rejectedWith("cancelled");
        });
}

Promise<std::shared_ptr<LevelResult>> CGameRun::runGame() {
    auto weak = self("runGame");
    if (!vgame)
        throw std::logic_error("runGame: the views are not made");
    cgem->generationSpecialEnabled = true;
    cobjectives->enabled = true;
    chelp->setEnabled(true);
    // The run owns the listener, so a strong capture here would form a cycle and neither would be
    // freed.
    frameListener = vgame->createFrameListener([weak](double elapsed) {
        if (auto run = weak.lock())
            run->update(elapsed);
    });
    cinput->listen();
    if (cmain != nullptr) {
        // The booster check-in is only the fallback for a rejected level check. Nothing waits for
        // this chain, so its outcome does not affect the result promise returned below.
        cmain->ctutorial().levelCheck(*this).otherwise([weak] {
            auto run = weak.lock();
            return run && run->cmain ? run->cmain->ctutorial().boostersCheckIn(*run)
                                     : Promise<bool>::resolvedWith(false);
        });
    }
    return cobjectives->resultPromise();
}

// Time passed while paused is dropped, not saved up. The flag is read once per frame: a pause set
// during the fall's update still lets the trigger finish this frame.
void CGameRun::update(double elapsed) {
    if (paused)
        return;
    cgrid->update(elapsed);
    cfall->update(elapsed);
    ctrigger->update(elapsed);
}

// Not a pure query: asking runs the trigger's scan, which may act on what it finds.
bool CGameRun::canIdle() {
    return !ctrigger->checkTriggeredAutonomous();
}

void CGameRun::wake() {
    chelp->wake();
}

void CGameRun::idle() {
    auto weak = self("idle");
    events->onIdle();
    // Taken and cleared before the chain starts, because its steps may finish much later. A move
    // begun meanwhile sets the flag again and counts for the next idle: with moved true here, this
    // chain ends the old move and the next one ends the new.
    const bool moved = moveInProgress;
    moveInProgress = false;
    // Each step starts once the previous one has resolved; a failed step skips the rest, and the
    // idle promise resolves whatever happened.
    cobjectives->onIdle()
        .then([weak, moved] {
            auto run = weak.lock();
            if (!run)
                return Promise<void>::rejectedWith("cancelled");
            return moved ? run->cmodifiers->endMove() : run->cmodifiers->onIdle();
        })
        .then([weak] {
            auto run = weak.lock();
            return run ? run->ccamera->onIdle() : Promise<bool>::rejectedWith("cancelled");
        })
        .then([weak] {
            auto run = weak.lock();
            return run ? run->ctrigger->onIdle() : Promise<bool>::rejectedWith("cancelled");
        })
        .then([weak] {
            if (auto run = weak.lock())
                run->chelp->idle();
        })
        .after([weak] {
            // Uses after where the steps above use then, so a rejection anywhere still releases
            // whoever waits for idle.
            if (auto run = weak.lock())
                run->resolveIdle();
        });
}

void CGameRun::resolveIdle() {
    if (!idleDeferred_)
        return;
    // The member is emptied before resolving, so a callback that asks for the idle promise again
    // gets a fresh one for the next chain, not the one just finished.
    const Deferred<bool> finished = *idleDeferred_;
    idleDeferred_.reset();
    finished.resolve(true);
}

void CGameRun::startMove() {
    moveInProgress = true;
    cobjectives->onMove();
    cmodifiers->beforeMove();
    if (moveDeferred_) {
        const Deferred<bool> started = *moveDeferred_;
        moveDeferred_.reset();
        started.resolve(true);
    }
}

// Callers asking before the same move share one deferred; the first request after that move
// creates another.
Promise<bool> CGameRun::getMovePromise() {
    if (!moveDeferred_)
        moveDeferred_.emplace();
    return moveDeferred_->promise();
}

Promise<bool> CGameRun::getIdlePromise() {
    if (!idleDeferred_)
        idleDeferred_.emplace();
    return idleDeferred_->promise();
}

// Frames are not stopped here: falls and triggers go on while input, hints and objective checks
// are off.
void CGameRun::stopInput() {
    cinput->unselect();
    cinput->enabled = false;
    chelp->setEnabled(false);
    cobjectives->enabledChecks = false;
    vcboosters->promptCancel();
}

void CGameRun::resumeInput() {
    cobjectives->enabledChecks = true;
    chelp->setEnabled(true);
    cinput->enabled = true;
    cinput->modeMoves();
}

// --- BoardRun ----------------------------------------------------------------------------------

std::shared_ptr<Gem> CGameRun::clone(const Gem& gem) {
    return cgem->clone(gem);
}

bool CGameRun::kill(Gem& gem, std::shared_ptr<Death> death) {
    return cgem->kill(gem, std::move(death));
}

} // namespace match3
