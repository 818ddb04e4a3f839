/*
 * Runs the screen of a board run. initVGame makes the screen, and setupVGame then hands it the
 * run, the sibling view-controllers and a callback that opens the options dialog, so initVGame has
 * to come first. Shuffles are played by the gem view-controller and turned into promises that
 * carry the cells back. The options dialog acts on the run through the objectives controller:
 * quitting ends the run, while the testing rows rewrite objective values and then ask for a check.
 * Callbacks that may outlive the controller hold life_ weakly and do nothing once it has expired.
 */
#include "match3/viewcontroller/game/games/VCGame.h"

#include "match3/viewcontroller/game/objectives/VCObjectives.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CUI.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/cells/CCell.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/Objective.h"
#include "match3/model/game/objectives/ObjectiveCollect.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/view/game/games/VGame.h"
#include "match3/viewcontroller/game/cells/VCCell.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/tween/Timeline.h"

namespace match3 {

namespace {

using orvane::Promise;
using Cells = std::vector<Cell*>;

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.game.games.VCGame"));
    return log;
}

} // namespace

VCGame::VCGame(CGameRun& crun) : VCGameController<IVCGame>(crun) {}

VCGame::~VCGame() = default;

// Null when the run's app controller is not a CMain, so callers test the result.
CMain* VCGame::app() const {
    return dynamic_cast<CMain*>(crun->cmain);
}

// The screen is held twice: vgame_ keeps the concrete type that setupVGame needs, vgame the
// interface.
std::shared_ptr<IVGame> VCGame::initVGame() {
    vgame_ = createVGame();
    vgame = vgame_;
    return vgame;
}

std::shared_ptr<VGame> VCGame::createVGame() {
    return std::make_shared<VGame>(*crun);
}

void VCGame::setupVGame() {
    if (!vgame_)
        throw std::logic_error("setupVGame: no game screen; initVGame first");
    VGameData data;
    data.crun = crun;
    data.game = crun->game;
    data.grid = crun->game ? crun->game->grid.get() : nullptr;
    // The screen may keep this callback longer than the controller lives, so life_ is tested
    // before this is touched.
    std::weak_ptr<int> life = life_;
    data.optionsFn = [this, life]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::resolvedWith();
        return showOptions();
    };
    data.vcobjectives = crun->vcobjectives.get();
    // The run holds these two by their interfaces; a failed cast leaves null in the data.
    data.vcgem = dynamic_cast<VCGem*>(crun->vcgem.get());
    data.vccell = dynamic_cast<VCCell*>(crun->vccell.get());
    vgame_->setup(data);

    CMain* host = app();
    const std::shared_ptr<orvane::MiniGameScene> scene = host ? host->scene : nullptr;
    if (!scene) {
        vgame_->resize(CMain::DESIGN_WIDTH, CMain::DESIGN_HEIGHT);
        return;
    }
    vgame_->resize(scene->width, scene->height);
    vgame_->followResize(scene->signalResized, scene);
}

Promise<void> VCGame::playBegin() {
    auto* objectives = dynamic_cast<VCObjectives*>(crun->vcobjectives.get());
    return objectives ? objectives->playMessageObjectives() : Promise<void>::resolvedWith();
}

Promise<Cells> VCGame::playShuffleBefore(Cells cells) {
    return playShuffle(std::move(cells), true);
}

Promise<Cells> VCGame::playShuffleAfter(Cells cells) {
    return playShuffle(std::move(cells), false);
}

// Resolves with the input list on every path, in its original order. Without a gem view-controller
// or gems nothing is played.
Promise<Cells> VCGame::playShuffle(Cells cells, bool before) {
    auto* gems = dynamic_cast<VCGem*>(crun->vcgem.get());
    const std::vector<Gem*> standing = crun->ccell ? crun->ccell->getGemsOnCells(cells) : std::vector<Gem*>{};
    if (!gems || standing.empty())
        return Promise<Cells>::resolvedWith(std::move(cells));
    std::shared_ptr<rt::Timeline> line = before ? gems->playShuffleBefore(standing) : gems->playShuffleAfter(standing);
    // VCGem::together adds even an empty timeline to the juggler, so it is killed here instead of
    // being waited on.
    if (!line || line->size() == 0) {
        if (line)
            line->kill();
        return Promise<Cells>::resolvedWith(std::move(cells));
    }
    orvane::Deferred<Cells> done;
    // The cells move to shared storage because the completion callback runs after this call has
    // returned.
    auto kept = std::make_shared<Cells>(std::move(cells));
    orvane::TweenUtils::onComplete(line, [done, kept] { done.resolve(*kept); });
    return done.promise();
}

std::shared_ptr<orvane::VMiniGameOptionsDialog> VCGame::createOptionsDialog() {
    CMain* host = app();
    if (!ui || !host)
        return nullptr;
    std::shared_ptr<orvane::VMiniGameOptionsDialog> dialog = ui->createOptions(false);
    if (!dialog)
        return nullptr;
    std::weak_ptr<int> life = life_;
    // The handlers are stored in the dialog itself, so a strong capture would form a cycle that
    // keeps it alive.
    std::weak_ptr<orvane::VMiniGameOptionsDialog> weak = dialog;
    const auto button = [this](const std::string& text) { return theme->createOptionsButton(text); };

    dialog->addOption(button(host->lang.t("lib.general.quit")), [this, life, weak] {
        if (life.expired())
            return;
        // The run ends as quit before the dialog starts to hide.
        crun->cobjectives->quitGame();
        closeDialog(weak.lock());
    });
    ui->addSupportOptions(*dialog, true, false, false);
    // Asked at each build: the testing rows change the running level only.
    if (host->isTestingAllowed()) {
        dialog->addOption(button("Win level"), [this, life, weak] {
            if (life.expired())
                return;
            // Unlike quit, the testing rows start to close the dialog first and change the
            // objectives after that.
            closeDialog(weak.lock());
            winLevel();
        });
        dialog->addOption(button("Lose level"), [this, life, weak] {
            if (life.expired())
                return;
            closeDialog(weak.lock());
            loseLevel();
        });
    }
    return dialog;
}

void VCGame::closeDialog(const std::shared_ptr<orvane::VMiniGameOptionsDialog>& dialog) {
    if (dialog && ui)
        ui->hideDialog(dialog, true);
}

// Only edits the objectives; the outcome is left to the check at the end.
void VCGame::winLevel() {
    Game& game = *crun->game;
    // A level limited by something other than moves skips this block.
    if (auto* moves = dynamic_cast<ObjectiveMoves*>(game.objectiveLimit)) {
        moves->moves = 3;
        moves->signalUpdated.dispatch();
    }
    for (const std::shared_ptr<Objective>& objective : game.objectives)
        if (objective->canSucceed && objective->isCollect)
            if (auto* collect = dynamic_cast<ObjectiveCollect*>(objective.get())) {
                // A goal of 20 with 7 collected jumps to 20. The signal goes out for each goal
                // before the check runs.
                collect->collected = collect->quantity;
                collect->signalUpdated.dispatch();
            }
    crun->cobjectives->check().otherwise(
        [](const orvane::Reason& reason) { log().warn("winLevel: the check failed", reason.toString()); });
}

// With a limit other than moves nothing is changed and only the check runs.
void VCGame::loseLevel() {
    if (auto* moves = dynamic_cast<ObjectiveMoves*>(crun->game->objectiveLimit)) {
        moves->moves = 0;
        moves->signalUpdated.dispatch();
    }
    crun->cobjectives->check().otherwise(
        [](const orvane::Reason& reason) { log().warn("loseLevel: the check failed", reason.toString()); });
}

Promise<void> VCGame::showOptions() {
    std::shared_ptr<orvane::VMiniGameOptionsDialog> dialog = createOptionsDialog();
    if (!dialog)
        return Promise<void>::resolvedWith();
    // ui is not tested here: the dialog from createOptionsDialog implies it, and an override has
    // to keep that true.
    ui->showDialog(dialog, true);
    return dialog->promise().then([](bool) {});
}

} // namespace match3
