// The objectives view-controller of a level run: which HUD item shows each objective class (looked
// up by exact class), the items it makes for every panel, and the plays through which the rules
// engine makes the HUD react: flights of what the objectives counted, and the level's end.
#pragma once

#include "match3/controller/game/seams/IVCObjectives.h"
#include "match3/viewcontroller/game/VCGameController.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace match3 {

class VObjective;

class VCObjectives : public VCGameController<IVCObjectives> {
public:
    using ItemClass = std::function<std::shared_ptr<VObjective>(CGameRun& crun)>;

    explicit VCObjectives(CGameRun& crun);

    bool scoreAnimationsEnabled = false;
    bool comboAnimationsEnabled = false;

    template <class O, class V> void registerClass() {
        _vobjectiveClasses[std::type_index(typeid(O))] = [](CGameRun& r) { return std::make_shared<V>(r); };
    }
    void unregisterClass(std::type_index objectiveClass) { _vobjectiveClasses.erase(objectiveClass); }

    // The item of the objective's exact class, set up; none for an invisible objective without one.
    // Throws std::logic_error "createVObjective: class not handled" for a visible one.
    virtual std::shared_ptr<VObjective> createVObjective(Objective& objective, const std::string& mode = {});
    // Not the moves, score and coins objectives: they have their own places.
    virtual bool isDisplayed(const Objective& objective) const;
    // The game screen's item of the objective, or none.
    virtual VObjective* getVObjectiveByObjective(const Objective& objective) const;

    std::shared_ptr<rt::Animatable> playCombo(unsigned combos, Cell& cell) override;
    std::shared_ptr<rt::Animatable> playDeath(Objective& objective, Cell& cell) override;
    std::shared_ptr<rt::Animatable> playAddLayer(Objective& objective, Cell& cell) override;
    std::shared_ptr<rt::Animatable> playDeathLayer(Objective& objective, Cell& cell) override;
    // The banners and the continue offer come with the game's messages; until then the success
    // only credits the coins, the final step passes at once and the offer is closed, as headless.
    orvane::Promise<void> playSuccessObjectives() override;
    orvane::Promise<void> playSuccessFinal() override;
    orvane::Promise<bool> promptMessageContinue(const PackOfBoosters& pack) override;

protected:
    std::shared_ptr<rt::Animatable> playFly(Objective& objective, Cell& cell);

    std::unordered_map<std::type_index, ItemClass> _vobjectiveClasses;
};

} // namespace match3
