// The booster view-controller of a level run: which animation goes with each booster class
// (looked up by exact class), the in-level buttons, the prompt that asks for a booster's target
// cell, and the plays around a booster's use. An animation stays attached to its booster from the
// prompt (or the before-use) until the cancel or the after-use has played, then goes back to the
// game screen's pool.
#pragma once

#include "match3/controller/game/seams/IVCBoosters.h"
#include "match3/viewcontroller/game/VCGameController.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace match3 {

class VAnimation;
class VAnimationBooster;
class VBooster;
class VCPlayerBoosters;

class VCBoosters : public VCGameController<IVCBoosters> {
public:
    explicit VCBoosters(CGameRun& crun);
    ~VCBoosters() override;

    VCPlayerBoosters* vcpurchase = nullptr;
    std::unordered_map<std::type_index, std::type_index> vanimationClasses;
    std::map<const Booster*, std::shared_ptr<VAnimationBooster>> vanimations;
    std::optional<orvane::Promise<Cell*>> promptBoosterPromise;

    // How the game screen makes each animation class the table names.
    using Maker = std::function<std::shared_ptr<VAnimation>()>;
    std::unordered_map<std::type_index, Maker> vanimationMakers;

    template <class B, class A> void registerAnimation() {
        vanimationClasses.insert_or_assign(std::type_index(typeid(B)), std::type_index(typeid(A)));
        vanimationMakers.insert_or_assign(std::type_index(typeid(A)), [] { return std::make_shared<A>(); });
    }
    // Each animation class the table names, with its maker.
    std::vector<std::pair<std::type_index, Maker>> animationClasses() const;

    void init() override;

    // The confirmed cell; rejects with "cancelled" on a reject, a cancel, input switched off during
    // the load, or while another booster's prompt is being prepared or shown.
    orvane::Promise<Cell*> promptBooster(std::shared_ptr<Booster> booster) override;
    void promptCancel() override;
    // The in-level button; its click is the rules engine's tryBooster.
    virtual std::shared_ptr<VBooster> createVBooster(std::shared_ptr<Booster> booster);

    // The attached animation, else one from the pool when the table has a class; none.
    std::shared_ptr<VAnimationBooster> getBoosterAnimation(const std::shared_ptr<Booster>& booster);
    void recycleBoosterAnimation(const std::shared_ptr<VAnimationBooster>& vanim);

    orvane::Promise<void> playBeforeUse(Booster& booster, Cell* cell, rt::DisplayObject* from) override;
    orvane::Promise<void> playAfterUse(Booster& booster, rt::DisplayObject* from) override;
    // Whether a prompt is being prepared or shown.
    bool prompting() const { return prompting_; }

protected:
    virtual orvane::Promise<void> playPromptBegin(const std::shared_ptr<Booster>& booster, Cell* cell);
    virtual orvane::Promise<void> playPromptCancel(const std::shared_ptr<Booster>& booster);
    // The game screen's prompt set up for the booster and shown; its promise is the confirmed
    // cell. None without a prompt on the screen.
    virtual std::optional<orvane::Promise<Cell*>> showPrompt(const std::shared_ptr<Booster>& booster);
    // The prompt fades out.
    virtual void hidePrompt();

private:
    std::shared_ptr<Booster> shared(Booster& booster) const;
    bool prompting_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace match3
