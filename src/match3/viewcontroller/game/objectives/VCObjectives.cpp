/*
 * Connects the rules engine's objectives to the game screen: a table keyed by exact class makes
 * the HUD items, and the play methods turn counted gems and layers into flights, score progress or
 * board pop-ups. The screen is looked up from the run at each call; without one the flights return
 * null and the banners an already resolved promise. init builds the pop-up pools from switches
 * that must be set before it. The continue prompt is a separate path that chains purchase, dialog
 * hiding and booster use, and reports through one deferred result.
 */
#include "match3/viewcontroller/game/objectives/VCObjectives.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveDroppable.h"
#include "match3/model/game/objectives/ObjectiveFly.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/model/game/objectives/ObjectiveHidden.h"
#include "match3/model/game/objectives/ObjectiveLayerCollect.h"
#include "match3/model/game/objectives/ObjectiveLayerSpread.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/game/objectives/ObjectiveScoreOptional.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/games/messages/VGameContinueDialog.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/view/game/objectives/VObjectiveCoins.h"
#include "match3/view/game/objectives/VObjectiveGem.h"
#include "match3/view/game/objectives/VObjectiveHidden.h"
#include "match3/view/game/objectives/VObjectiveLayer.h"
#include "match3/view/game/objectives/limits/VObjectiveLimitMoves.h"
#include "match3/view/game/objectives/scores/VObjectiveScoreOptional.h"
#include "match3/view/game/objectives/scores/combos/VCombo.h"
#include "match3/view/game/objectives/scores/grid/VScore.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/VCMain.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Reason.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <cmath>
#include <stdexcept>

namespace match3 {

// The key is the exact class, so an objective class derived from one of these needs its own line
// here. Registering the same class again replaces the earlier entry.
VCObjectives::VCObjectives(CGameRun& crun) : VCGameController<IVCObjectives>(crun) {
    registerClass<ObjectiveGem, VObjectiveGem>();
    registerClass<ObjectiveDroppable, VObjectiveGem>();
    registerClass<ObjectiveHidden, VObjectiveHidden>();
    registerClass<ObjectiveLayerCollect, VObjectiveLayer>();
    registerClass<ObjectiveLayerSpread, VObjectiveLayer>();
    registerClass<ObjectiveMoves, VObjectiveLimitMoves>();
    registerClass<ObjectiveCoins, VObjectiveCoins>();
    registerClass<ObjectiveScore, VObjectiveScoreOptional>();
    registerClass<ObjectiveScoreOptional, VObjectiveScoreOptional>();
}

void VCObjectives::init() {
    VCGameController<IVCObjectives>::init();
    // The switches decide here, once, which pools exist. One turned on after init finds its pool
    // still null, and the play that needs it returns null.
    if (scoreAnimationsEnabled)
        vscorePool = std::make_shared<orvane::ObjectPool<VScore>>([this] { return createVScore(); }, 10);
    if (comboAnimationsEnabled)
        vcomboPool = std::make_shared<orvane::ObjectPool<VCombo>>([this] { return createVCombo(); }, 10);
}

// Called by the pool to make a pop-up. A theme that is null or not a Match3Theme gives the plain
// VScore; createVCombo falls back the same way.
std::shared_ptr<VScore> VCObjectives::createVScore() {
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    return m3 ? m3->createScore() : std::make_shared<VScore>();
}

std::shared_ptr<VCombo> VCObjectives::createVCombo() {
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    return m3 ? m3->createCombo() : std::make_shared<VCombo>();
}

// Needs the pool, which playDeathScore checks first. Setup runs on every take because a reused
// pop-up may still carry its last cell and points.
std::shared_ptr<VScore> VCObjectives::getVScore(Objective& objective, Cell& cell) {
    auto pop = vscorePool->getObject();
    pop->setup(objective, cell);
    return pop;
}

std::shared_ptr<VCombo> VCObjectives::getVCombo(unsigned combos, Cell&) {
    auto pop = vcomboPool->getObject();
    pop->setup(combos);
    return pop;
}

// Places, attaches and plays the pop-up, then calls done when the animation completes. A pop-up
// without a display is played without being placed, and one that already has a parent stays under
// it instead of being added again.
template <class P>
std::shared_ptr<rt::Animatable> VCObjectives::playPopup(const std::shared_ptr<P>& popup, Cell& cell,
                                                        std::function<void()> done) {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    if (popup->display) {
        // Grid steps use the pitch, but the centre offset is half the cell itself, rounded down: a
        // size of 65 would give 32. The cell at column 2, row 0 lands at x = 2 pitches + half, y =
        // half.
        const double half = std::floor(VGrid::CELL_SIZE / 2);
        popup->display->setPosition(cell.gridX * VGrid::pitch() + half, cell.gridY * VGrid::pitch() + half);
        if (!popup->display->parent() && vgame && vgame->vgrid)
            vgame->vgrid->vgridLayers->layerForeground->addChild(popup->display);
    }
    auto played = popup->play();
    orvane::TweenUtils::onComplete(played, std::move(done));
    return played;
}

std::shared_ptr<rt::Animatable> VCObjectives::playTotalScore(unsigned scoreDelta) {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    return vgame ? vgame->playScore(scoreDelta) : nullptr;
}

std::shared_ptr<rt::Animatable> VCObjectives::playDeathScore(Objective& objective, Cell& cell) {
    if (!vscorePool)
        return nullptr;
    auto pop = getVScore(objective, cell);
    // Held weakly so that a running pop-up does not keep the pool alive. If the pool has gone by
    // the end, neither the score nor the return is attempted.
    std::weak_ptr<orvane::ObjectPool<VScore>> pool = vscorePool;
    return playPopup(pop, cell, [this, pool, pop] {
        if (auto owner = pool.lock()) {
            // The points are read before the pop-up goes back, since the pool may then hand it out
            // again and a new setup could change them.
            playTotalScore(pop->score);
            owner->giveObject(pop);
        }
    });
}

std::shared_ptr<VObjective> VCObjectives::createVObjective(Objective& objective, const std::string& mode) {
    // typeid of the reference gives the run-time class, so an objective derived from ObjectiveGem
    // is not found under ObjectiveGem.
    auto found = _vobjectiveClasses.find(std::type_index(typeid(objective)));
    if (found == _vobjectiveClasses.end()) {
        if (objective.isVisible)
            throw std::logic_error("createVObjective: class not handled");
        return nullptr;
    }
    auto item = found->second(*crun);
    item->setup(VObjectiveData{crun->game, mode, &objective});
    return item;
}

// dynamic_cast also matches classes derived from these three, unlike the exact lookup in
// createVObjective. An objective excluded here can still have a registered item.
bool VCObjectives::isDisplayed(const Objective& objective) const {
    return !dynamic_cast<const ObjectiveMoves*>(&objective) && !dynamic_cast<const ObjectiveScore*>(&objective) &&
           !dynamic_cast<const ObjectiveCoins*>(&objective);
}

VObjective* VCObjectives::getVObjectiveByObjective(const Objective& objective) const {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    return vgame ? vgame->getVObjectiveByObjective(objective) : nullptr;
}

std::shared_ptr<rt::Animatable> VCObjectives::playCombo(unsigned combos, Cell& cell) {
    // Both tests count: the switch may be turned off after init while the pool remains, or turned
    // on when no pool was made.
    if (!comboAnimationsEnabled || !vcomboPool)
        return nullptr;
    auto pop = getVCombo(combos, cell);
    std::weak_ptr<orvane::ObjectPool<VCombo>> pool = vcomboPool;
    return playPopup(pop, cell, [pool, pop] {
        if (auto owner = pool.lock())
            owner->giveObject(pop);
    });
}

std::shared_ptr<rt::Animatable> VCObjectives::playFly(Objective& objective, Cell& cell) {
    // Only the ObjectiveFly family has flights. For other objectives, or when the screen has no
    // item for this one, the caller gets null and has nothing to wait for.
    if (!dynamic_cast<ObjectiveFly*>(&objective))
        return nullptr;
    VObjective* item = getVObjectiveByObjective(objective);
    return item ? item->playCollect(cell) : nullptr;
}

std::shared_ptr<rt::Animatable> VCObjectives::playDeath(Objective& objective, Cell& cell) {
    // Score is handled before the flight path and never reaches it. With pop-ups on, the points
    // reach the progress when the pop-up ends; with them off they go at once, a cell without a gem
    // counting as 0.
    if (dynamic_cast<ObjectiveScore*>(&objective)) {
        if (scoreAnimationsEnabled)
            return playDeathScore(objective, cell);
        // The objective has multiplied the gem's points by the combo count already.
        playTotalScore(cell.gem ? cell.gem->score : 0);
        // The progress animation has been started but is not handed back, so the caller cannot
        // wait for it.
        return nullptr;
    }
    return playFly(objective, cell);
}

std::shared_ptr<rt::Animatable> VCObjectives::playAddLayer(Objective& objective, Cell& cell) {
    return playFly(objective, cell);
}

std::shared_ptr<rt::Animatable> VCObjectives::playDeathLayer(Objective& objective, Cell& cell) {
    return playFly(objective, cell);
}

// Without a game screen the promise is already resolved, so a sequence chained on it carries on.
// The two success plays below keep the same rule.
orvane::Promise<void> VCObjectives::playMessageObjectives() {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    return vgame ? vgame->playMessageObjectives() : orvane::Promise<void>::resolvedWith();
}

orvane::Promise<void> VCObjectives::playSuccessObjectives() {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    return vgame ? vgame->playSuccessObjectives() : orvane::Promise<void>::resolvedWith();
}

orvane::Promise<void> VCObjectives::playSuccessFinal() {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    return vgame ? vgame->playSuccessFinal() : orvane::Promise<void>::resolvedWith();
}

orvane::Promise<bool> VCObjectives::promptMessageContinue(const PackOfBoosters& pack) {
    auto* app = dynamic_cast<CMain*>(crun->cmain);
    auto* host = app ? dynamic_cast<orvane::MiniGameUI*>(app->ui.get()) : nullptr;
    auto m3 = std::dynamic_pointer_cast<Match3Theme>(theme);
    // The prompt also needs the match-3 theme to build the dialog, and a booster in the pack; if
    // either is lacking it rejects before anything is shown.
    if (!host || !m3 || !pack.booster)
        return orvane::Promise<bool>::rejectedWith("cancelled");
    orvane::Deferred<bool> result;
    auto dialog = m3->createDialog<VGameContinueDialog>();
    dialog->addPremium(m3->createDialogPremium());
    // The continue function is handed to the dialog itself, so it holds the dialog and the run
    // weakly and keeps neither alive.
    std::weak_ptr<VGameContinueDialog> weakDialog = dialog;
    std::weak_ptr<CGameRun> weakRun = crun->weak_from_this();
    // Copies, because pack is the caller's reference and the tap comes after this method has
    // returned.
    const std::shared_ptr<Booster> booster = pack.booster;
    const PackOfBoosters offered = pack;
    VGameContinueDialog::Data data{crun, pack, nullptr};
    data.continueFn = [weakRun, weakDialog, host, booster, offered, result](rt::DisplayObject* from) {
        auto run = weakRun.lock();
        if (!run)
            return orvane::Promise<void>::rejectedWith("cancelled");
        // Bought first; a refused spend leaves the dialog open and uses nothing.
        return run->cobjectives->purchaseContinueBooster(offered).then(
            [weakRun, weakDialog, host, booster, from, result](bool) -> orvane::Promise<void> {
                // The run is locked again because it may have ended while the purchase was
                // pending.
                auto live = weakRun.lock();
                if (!live)
                    return orvane::Promise<void>::rejectedWith("cancelled");
                // Hidden as bought, not as closed by the player: the close signal stays quiet.
                if (auto shown = weakDialog.lock())
                    host->hideDialog(shown, true).done();
                // Copies of result share one outcome. A purchase settles it only here, with the
                // flag from useContinueBooster; a refused spend leaves it open for another tap or
                // a close.
                return live->cobjectives->useContinueBooster(booster, from).then([result](bool used) {
                    result.resolve(used);
                });
            });
    };
    dialog->setup(data);
    dialog->signalClosed.addOnce([result] { result.reject("cancelled"); });
    m3->dialogAutoSize(*dialog);
    // The character is tied to the dialog through signalHide. With a main view-controller of
    // another class both steps are skipped and the dialog is shown alone.
    if (auto* vcmain = dynamic_cast<VCMain*>(&app->vcmain())) {
        vcmain->showCharacter("hero", "puzzled", true, 100).done();
        dialog->signalHide.addOnce([vcmain] { vcmain->hideCharacter().done(); });
    }
    host->showDialog(dialog, true).done();
    return result.promise();
}

} // namespace match3
