// The objectives view-controller of a level run: which HUD item shows each objective class (looked
// up by exact class), the items it makes for every panel, and the plays through which the rules
// engine makes the HUD react: flights of what the objectives counted, and the level's end.
#pragma once

#include "match3/controller/game/seams/IVCObjectives.h"
#include "match3/viewcontroller/game/VCGameController.h"
#include "orvane/utils/ObjectPool.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace match3 {

class VCombo;
class VObjective;
class VScore;

class VCObjectives : public VCGameController<IVCObjectives> {
public:
    using ItemClass = std::function<std::shared_ptr<VObjective>(CGameRun& crun)>;

    explicit VCObjectives(CGameRun& crun);

    // The pop-ups on the board; nothing in this game switches them on.
    bool scoreAnimationsEnabled = false;
    bool comboAnimationsEnabled = false;
    // Made at init only for a switch that is on, 10 pop-ups each.
    std::shared_ptr<orvane::ObjectPool<VScore>> vscorePool;
    std::shared_ptr<orvane::ObjectPool<VCombo>> vcomboPool;

    void init() override;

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
    // The score progress takes the points at once.
    std::shared_ptr<rt::Animatable> playTotalScore(unsigned scoreDelta);
    // A score pop-up over the cell; the score progress moves when it has played.
    std::shared_ptr<rt::Animatable> playDeathScore(Objective& objective, Cell& cell);
    // The game screen's objectives banner.
    orvane::Promise<void> playMessageObjectives();
    // The game screen's success banner with the coin credit, and its final step.
    orvane::Promise<void> playSuccessObjectives() override;
    orvane::Promise<void> playSuccessFinal() override;
    // The continue dialog: resolves with true once the pack was bought and its booster used;
    // rejects with "cancelled" when the player closes it. Rejects at once without the app's UI.
    orvane::Promise<bool> promptMessageContinue(const PackOfBoosters& pack) override;

protected:
    std::shared_ptr<rt::Animatable> playFly(Objective& objective, Cell& cell);
    virtual std::shared_ptr<VScore> getVScore(Objective& objective, Cell& cell);
    virtual std::shared_ptr<VCombo> getVCombo(unsigned combos, Cell& cell);
    virtual std::shared_ptr<VScore> createVScore();
    virtual std::shared_ptr<VCombo> createVCombo();
    // At the cell's centre in the board's foreground layer, played, then back to the pool.
    template <class P>
    std::shared_ptr<rt::Animatable> playPopup(const std::shared_ptr<P>& popup, Cell& cell, std::function<void()> done);

    std::unordered_map<std::type_index, ItemClass> _vobjectiveClasses;
};

} // namespace match3
