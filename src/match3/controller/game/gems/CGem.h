// The gem controller of a run: the gem factory (one operation per kind), generation from the
// level's rules, copies, the power gems that matches and combinations leave, and every gem's
// life on the board: hit, damage, death, removal, respawn, spawn.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "match3/controller/game/seams/PlayResult.h"
#include "match3/model/game/gems/types/GemFactory.h"
#include "orvane/promise/Deferred.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Cell;
class Death;
class Gem;
class Layer;
class Property;
class PropertyPower;
class Spawn;
class TriggerCombine;
class TriggerMatch;
class TriggerSwap;
class TriggerSwipe;
class TriggerTap;
class Type;

class CGem : public CGameController, public GemFactory, public std::enable_shared_from_this<CGem> {
public:
    using GemPtr = std::shared_ptr<Gem>;

    explicit CGem(CGameRun& crun);
    ~CGem() override;

    // True while `changing` is not empty.
    bool hasChanging = false;
    // Gems from the start of their death to their removal, and from their spawn to the end of
    // its appearance; each at most once.
    std::vector<GemPtr> changing;
    // Switches on the "before" and "after" rule sets in generate (once play has started).
    bool generationSpecialEnabled = false;
    // Settled with true each time `changing` empties, then replaced.
    orvane::Deferred<bool> deathDeferred;

    // --- copies and generation
    // Read again from the gem's generationData, or from what its kind writes when it has none.
    GemPtr clone(const Gem& gem);
    // A new gem from the generation rules; the cell is not used. A weighted draw that gives no
    // rule takes the set's last rule.
    GemPtr generate(Cell* cell = nullptr);

    // --- the factory (GemFactory: what the kinds' readers call)
    GemPtr createGemFromTemplate(const orvane::Value& gemTemplate) override;
    GemPtr createGemFromPlaceholder() override;
    GemPtr createGemAny() override;
    // A gem of that kind and lives with no trigger and score 0; the match-3 factory adds its own.
    virtual GemPtr createGem(std::shared_ptr<Type> type, std::int32_t lives = 1);
    GemPtr createNormal(const std::string& match, const std::string& variant) override;
    GemPtr createCollectible(const std::string& match, const std::string& variant) override;
    GemPtr createPowerful() override;
    GemPtr createColorBomb();
    GemPtr createDroppable(const std::string& match) override;
    GemPtr createBox(std::int32_t lives, const std::string& variant) override;
    GemPtr createPowerBlocker(const std::string& variant) override;
    GemPtr createMultiCell(const std::vector<unsigned>& size, GemPtr content, std::int32_t lives,
                           const std::string& variant) override;
    GemPtr createInvisible() override;
    GemPtr createWrapper(GemPtr target, const std::string& variant, std::int32_t lives) override;
    GemPtr createCreeper(const std::string& variant) override;
    GemPtr createSpreader(const std::string& variant) override;
    GemPtr createGenerator(GemPtr generated, const std::string& variant, unsigned amount, unsigned triggers) override;
    GemPtr createChest(const std::string& variant) override;
    // For the first two gems: a line gem (one draw: below 0.5 horizontal) and a zone gem of radius 2.
    std::vector<GemPtr> createBoosterDuoGems(const std::vector<GemPtr>& gems);
    // For the first two gems: a fly gem of quantity 1 each.
    std::vector<GemPtr> createBoosterFliesGems(const std::vector<GemPtr>& gems);
    // The gem a power is put on: here a gem of that kind; the match-3 factory makes a powerful gem.
    virtual GemPtr createPowerBase(std::shared_ptr<Type> type);

    // Makes it the gem's power (not removing one it has) and adds 20 × its multiplier to the score.
    Gem& addPower(Gem& gem, std::shared_ptr<PropertyPower> power, bool temporary = false);
    void removePower(Gem& gem);
    // A powerful gem with a horizontal or vertical line, one chance in two each.
    GemPtr createRandomEndGamePower();

    // The gem to put in place of a gem killed by that trigger; none here.
    virtual std::shared_ptr<Spawn> respawnByMatch(Gem& gem, TriggerMatch& trigger);
    virtual std::shared_ptr<Spawn> respawnByCombine(Gem& gem, TriggerCombine& trigger);
    virtual std::shared_ptr<Spawn> respawnBySwap(Gem& gem, TriggerSwap& trigger);
    virtual std::shared_ptr<Spawn> respawnBySwipe(Gem& gem, TriggerSwipe& trigger);
    virtual std::shared_ptr<Spawn> respawnByTap(Gem& gem, TriggerTap& trigger);

    // --- the lifecycle
    // One blow: a match or one power's blast. Within a blow a gem is hit once, however many of
    // its cells are reached and whether or not its damage has finished playing, so a level
    // plays the same with views that take time and views that take none. Blows nest: a power
    // set off inside a match is a blow of its own.
    class Blow {
    public:
        explicit Blow(CGem& cgem);
        ~Blow();
        Blow(const Blow&) = delete;
        Blow& operator=(const Blow&) = delete;

    private:
        CGem& cgem_;
    };

    // Whether the gem (or its master) was hit in the innermost blow under way.
    bool isHitInBlow(const Gem& gem) const;

    // Puts the gem on the board at (gridX, gridY) with the record and plays its appearance.
    void spawn(GemPtr gem, std::shared_ptr<Spawn> spawn, int gridX, int gridY);
    // Hits the gem; true when this hit makes it die. A hit on a slave goes to its living
    // master; a gem already dead or damaged, or hit already in the blow under way, is not hit
    // again.
    bool kill(Gem& gem, std::shared_ptr<Death> death);

    // --- swaps
    // The cell exists, is enabled and open, and is empty or holds a gem that can move, is not
    // moving and is alive.
    bool canInteractWith(const Cell* cell) const;
    bool canBeSwapped(const Cell* cell) const { return canInteractWith(cell); }
    bool canSwap(const Cell* a, const Cell* b) const;
    // Exchanges the two cells' gems in the model at once; no grid signal.
    void swap(Cell& a, Cell& b);
    // A power gem moved out of a spreader-covered cell takes a copy of that layer.
    void onSwapped(Cell& a, Cell& b);
    bool canShuffle(const Gem& gem) const;

    orvane::Promise<bool> getDeathPromise() const { return deathDeferred.promise(); }

protected:
    void spawnComplete(Gem& gem);
    void pushChanging(Gem& gem);
    // Throws "popChanging: gem not found" for a gem that is not changing.
    void popChanging(Gem& gem);
    // Chooses the spreading layer the dying gem lays on its cell.
    void beforeDeath(Gem& gem, Death& death);
    void damagedComplete(Gem& gem);
    void deathComplete(Gem& gem);
    // Runs the callback with the gem when the tween completes, after the promise settles either
    // way, or at once when the view gave nothing.
    void onAnimationComplete(PlayResult animation, std::function<void(Gem&)> callback, Gem& gem);

    // What a gem's life asks of the other controllers: the cell controller applies a death to
    // its cell and lays layers, the power controller fires a property, the objectives controller
    // hears of a death.
    virtual void killCell(Cell& cell);
    virtual void addLayer(Cell& cell, const Layer& layer);
    virtual void killProperty(Property& property);
    virtual void onObjectivesDeath(Cell& cell);

private:
    using Step = void (CGem::*)(Gem&);
    std::function<void(Gem&)> step(Step member);

    // The gems hit in each blow under way, the innermost last; the lists are kept for reuse.
    // They hold the gems, so that no new gem can take the address of one hit in the blow.
    std::vector<std::vector<GemPtr>> blows_;
    std::size_t blowDepth_ = 0;
};

} // namespace match3
