#include "match3/viewcontroller/game/objectives/VCObjectives.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveDroppable.h"
#include "match3/model/game/objectives/ObjectiveFly.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/model/game/objectives/ObjectiveHidden.h"
#include "match3/model/game/objectives/ObjectiveLayerCollect.h"
#include "match3/model/game/objectives/ObjectiveLayerSpread.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/objectives/VObjectiveCoins.h"
#include "match3/view/game/objectives/VObjectiveGem.h"
#include "match3/view/game/objectives/VObjectiveHidden.h"
#include "match3/view/game/objectives/VObjectiveLayer.h"
#include "match3/view/game/objectives/limits/VObjectiveLimitMoves.h"

#include <stdexcept>

namespace match3 {

VCObjectives::VCObjectives(CGameRun& crun) : VCGameController<IVCObjectives>(crun) {
    registerClass<ObjectiveGem, VObjectiveGem>();
    registerClass<ObjectiveDroppable, VObjectiveGem>();
    registerClass<ObjectiveHidden, VObjectiveHidden>();
    registerClass<ObjectiveLayerCollect, VObjectiveLayer>();
    registerClass<ObjectiveLayerSpread, VObjectiveLayer>();
    registerClass<ObjectiveMoves, VObjectiveLimitMoves>();
    registerClass<ObjectiveCoins, VObjectiveCoins>();
}

std::shared_ptr<VObjective> VCObjectives::createVObjective(Objective& objective, const std::string& mode) {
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

bool VCObjectives::isDisplayed(const Objective& objective) const {
    return !dynamic_cast<const ObjectiveMoves*>(&objective) && !dynamic_cast<const ObjectiveScore*>(&objective) &&
           !dynamic_cast<const ObjectiveCoins*>(&objective);
}

VObjective* VCObjectives::getVObjectiveByObjective(const Objective& objective) const {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    return vgame ? vgame->getVObjectiveByObjective(objective) : nullptr;
}

std::shared_ptr<rt::Animatable> VCObjectives::playCombo(unsigned, Cell&) {
    // No combo pop-up is switched on in this game.
    return nullptr;
}

std::shared_ptr<rt::Animatable> VCObjectives::playFly(Objective& objective, Cell& cell) {
    if (!dynamic_cast<ObjectiveFly*>(&objective))
        return nullptr;
    VObjective* item = getVObjectiveByObjective(objective);
    return item ? item->playCollect(cell) : nullptr;
}

std::shared_ptr<rt::Animatable> VCObjectives::playDeath(Objective& objective, Cell& cell) {
    return playFly(objective, cell);
}

std::shared_ptr<rt::Animatable> VCObjectives::playAddLayer(Objective& objective, Cell& cell) {
    return playFly(objective, cell);
}

std::shared_ptr<rt::Animatable> VCObjectives::playDeathLayer(Objective& objective, Cell& cell) {
    return playFly(objective, cell);
}

orvane::Promise<void> VCObjectives::playSuccessObjectives() {
    // The success banner comes with the game's messages; the coins are credited now.
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    return vgame ? vgame->playCreditCoins() : orvane::Promise<void>::resolvedWith();
}

orvane::Promise<void> VCObjectives::playSuccessFinal() {
    return orvane::Promise<void>::resolvedWith();
}

orvane::Promise<bool> VCObjectives::promptMessageContinue(const PackOfBoosters&) {
    return orvane::Promise<bool>::rejectedWith("cancelled");
}

} // namespace match3
