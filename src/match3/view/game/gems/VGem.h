// The view of one gem, base of every gem skin. On the board it follows its gem's model position
// every frame, clips the gem while it slides in through a cell edge, and plays what the rules
// engine asks through the gem view-controller: spawn, damage, death, survive, shuffle and hint.
// It also carries the waits of chain reactions: a victim of a power holds its damage until the
// power gem's view releases it, the cells of a big gem until the big gem's view does.
#pragma once

#include "match3/view/game/grids/IVGridElement.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Container.h"
#include "runtime/tween/Animatable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace rt {
class Quad;
class Timeline;
} // namespace rt

namespace match3 {

class CAssets;
class CGameRun;
class Gem;
class Grid;
class PropertyPower;
class VCGem;
class VObjectiveLimit;
class VGame;
class VGrid;

// What a play hands back: an animation, a promise, or nothing (both empty).
struct VGemPlay {
    std::shared_ptr<rt::Animatable> tween;
    orvane::Promise<void> promise;

    VGemPlay() = default;
    VGemPlay(std::shared_ptr<rt::Animatable> a) : tween(std::move(a)) {}
    VGemPlay(orvane::Promise<void> p) : promise(std::move(p)) {}

    bool isNone() const { return !tween && !promise.valid(); }
};

class VGem : public orvane::Container, public IVGridElement {
public:
    using Play = std::function<VGemPlay(VGem&)>;
    using Table = std::unordered_map<std::type_index, Play>;

    VGem();
    ~VGem() override;

    // The view stands for its gem on the board: it follows the gem and its change signal.
    bool isOnGrid = false;
    // False for static icons; skins skip idle animations then.
    bool isAnimated = true;
    // While set, the per-frame placement leaves the position to an animation.
    bool isTweeningPosition = false;
    // The layer stack also calls update every frame.
    bool isUpdateable = false;
    // The view recycles itself at the end of its death; the layer stack then only forgets it.
    bool isRemoveInProgress = false;
    // Draw order in the board's gem layer, higher above.
    unsigned layer = 0;
    CGameRun* crun = nullptr;
    std::shared_ptr<CAssets> cassets;
    Grid* grid = nullptr;
    Gem* gem = nullptr;
    // Set by the layer stack for views on the board.
    VGame* vgame = nullptr;
    VGrid* vgrid = nullptr;
    VCGem* vcgem = nullptr;
    // The gem's drawing, the first child.
    std::shared_ptr<rt::DisplayObject> display;
    // Keyed by the exact class of the gem's death, power or spawn record; an empty entry counts
    // as none.
    Table damaged;
    Table deaths;
    Table survivals;
    Table spawns;
    std::shared_ptr<rt::Animatable> highlightTween;

    using Container::setup;
    // Copies the fields, draws, places, and on the board follows the gem's change signal.
    virtual void setup(Grid& grid, VCGem& vcgem, Gem& gem);
    void cleanup() override;

    virtual void snapToGrid();
    // The model position plus the bounce, and the clip of a gem sliding in; board views only.
    virtual void updatePosition();
    virtual void update(double elapsed) { (void)elapsed; }
    virtual void moveToForeground();
    virtual void moveToDefaultLayer();
    virtual void moveToLayer(unsigned l);
    // Recycles the view through the view-controller after the seconds, or when the animation ends.
    virtual void removeAfterTime(double time);
    virtual void removeAfterTween(const std::shared_ptr<rt::Animatable>& a);

    orvane::Promise<void> deferWith(const void* key);
    void resolveWith(const void* key);
    // True while a wait keyed by key is pending.
    bool isWaitingOn(const void* key) const;

    VGemPlay playSpawn();
    virtual VGemPlay playDamaged();
    virtual orvane::Promise<void> beginDamagedByPower();
    virtual void endDamagedByPower(const PropertyPower& power);
    virtual orvane::Promise<void> beginDamagedByBooster();
    virtual void endDamagedByBooster();
    virtual orvane::Promise<void> beginDamagedByMaster();
    virtual void endDamagedByMaster();
    virtual std::shared_ptr<rt::Animatable> playSkew();
    virtual void unSkew();
    virtual VGemPlay playDeath();
    virtual std::shared_ptr<rt::Animatable> playSurvive();
    virtual std::shared_ptr<rt::Animatable> playDie();
    virtual std::shared_ptr<rt::Animatable> playDieCombine();
    virtual std::shared_ptr<rt::Animatable> playDieCombinedBy();
    virtual std::shared_ptr<rt::Animatable> playCombine(Gem& combineWith);
    virtual std::shared_ptr<rt::Animatable> playDieLimitExcess();
    virtual std::shared_ptr<rt::Animatable> playDieEmpoweredBy();
    virtual std::shared_ptr<rt::Animatable> playDieWithPowerLine();
    virtual std::shared_ptr<rt::Animatable> playDieWithPowerCross();
    virtual std::shared_ptr<rt::Animatable> playDieWithPowerZone();
    virtual std::shared_ptr<rt::Animatable> playDieWithPowerType();
    virtual std::shared_ptr<rt::Animatable> playDieWithPowerFly();
    virtual std::shared_ptr<rt::Animatable> playSurviveWithPowerLine();
    virtual std::shared_ptr<rt::Animatable> playSurviveWithPowerCross();
    virtual std::shared_ptr<rt::Animatable> playSurviveWithPowerZone();
    virtual std::shared_ptr<rt::Animatable> playSurviveWithPowerType();
    virtual std::shared_ptr<rt::Animatable> playSurviveWithPowerFly();
    virtual void releaseSlaves();
    virtual std::shared_ptr<rt::Animatable> playShuffleBefore();
    virtual std::shared_ptr<rt::Animatable> playShuffleAfter();
    virtual std::shared_ptr<rt::Animatable> playHighlighted();
    virtual void stopHighlighted();
    virtual std::shared_ptr<rt::Animatable> playEmpoweredBy(Gem& empoweredBy);
    virtual std::shared_ptr<rt::Animatable> playShrink();
    virtual std::shared_ptr<rt::Animatable> playBulge();
    virtual std::shared_ptr<VGem> createObjectiveGhost();
    virtual rt::DisplayObject& objectiveFrom() { return *this; }
    virtual std::shared_ptr<rt::Animatable> playObjectiveCollected() { return nullptr; }
    void maskOn() override;
    void maskOff() override;
    virtual std::shared_ptr<VGem> createGhost(Gem& ghostGem);

    static double toPixels(double gridX);
    static double toPixelsCellCorner(double gridX);

    // The clip of a sliding gem while it lasts.
    const std::shared_ptr<rt::Quad>& clipMask() const { return clipMask_; }

protected:
    virtual void addDisplay();
    virtual std::shared_ptr<rt::DisplayObject> createDisplay();
    virtual void onChanged();
    virtual void updateType() {}
    virtual std::shared_ptr<rt::Animatable> playAppear();
    virtual std::shared_ptr<rt::Animatable> playAppearFlyFrom();
    virtual std::shared_ptr<rt::Animatable> playAppearFlyFromLimit();
    virtual void disposeGhost(const std::shared_ptr<VGem>& ghost);

    // The animation added to the current loop's juggler.
    static std::shared_ptr<rt::Animatable> start(std::shared_ptr<rt::Animatable> a);
    // Releases the power's targets (with them) and affected gems, then the ending.
    std::shared_ptr<rt::Animatable> releaseThen(bool withTargets, bool survive);
    void releaseVictims(const PropertyPower& power, bool withTargets);
    // A pending wait of every victim of the gem's power on it is resolved.
    void releaseStrandedVictims();
    std::shared_ptr<rt::Animatable> slideGhostOf(Gem& g);
    VGem* boardViewOf(const Gem& g) const;
    // The HUD's move counter of the game screen holding a board view; none off the board.
    VObjectiveLimit* moveCounter() const;

private:
    std::unordered_map<const void*, orvane::Deferred<void>> deferreds_;
    std::shared_ptr<rt::Quad> clipMask_;
    // A view that outlives its gem's removal keeps the gem until it is recycled.
    std::shared_ptr<Gem> keptGem_;
    std::uint64_t changedSlot_ = 0;
    bool subscribed_ = false;
};

} // namespace match3
