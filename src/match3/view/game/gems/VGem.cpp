/*
 * Shows one gem and turns its spawn, death and power records into animations or promises, chosen
 * from tables keyed by exact class. setup binds the view to its model and cleanup takes it back to
 * a neutral state. A chain reaction runs through the keyed waits: a view that is hit answers
 * playDamaged with a promise, and the view of the gem whose power hit it resolves that promise
 * when its own death or survival plays. Animations run on the current loop's juggler, and
 * callbacks that touch a view first check a weak reference, since the view may be gone by then.
 */
#include "match3/view/game/gems/VGem.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/DeathBooster.h"
#include "match3/model/game/gems/deaths/DeathByMaster.h"
#include "match3/model/game/gems/deaths/DeathCombine.h"
#include "match3/model/game/gems/deaths/DeathCombinedBy.h"
#include "match3/model/game/gems/deaths/DeathEmpoweredBy.h"
#include "match3/model/game/gems/deaths/DeathFromLimitExcess.h"
#include "match3/model/game/gems/deaths/DeathPowerFly.h"
#include "match3/model/game/gems/deaths/DeathPowerLine.h"
#include "match3/model/game/gems/deaths/DeathPowerType.h"
#include "match3/model/game/gems/deaths/DeathPowerTypeReplaced.h"
#include "match3/model/game/gems/deaths/DeathPowerZone.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/SpawnAndKill.h"
#include "match3/model/game/gems/spawns/SpawnFromBooster.h"
#include "match3/model/game/gems/spawns/SpawnFromGenerator.h"
#include "match3/model/game/gems/spawns/SpawnReplace.h"
#include "match3/model/game/gems/spawns/SpawnReplaceImmediate.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/view/game/objectives/limits/VObjectiveLimit.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

namespace {

template <class T> std::type_index key() {
    return std::type_index(typeid(T));
}

// Wraps a member function so that either kind of result, animation or promise, becomes a VGemPlay.
// A call through a pointer to a virtual member still dispatches virtually, so a skin that
// overrides a play method is reached from these tables without registering it again.
template <class F> VGem::Play op(F f) {
    return [f](VGem& v) { return VGemPlay((v.*f)()); };
}

int signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A missing key and a key with an empty function both give null. The match is on the exact class,
// so a subclass of a registered record needs an entry of its own.
const VGem::Play* lookup(const VGem::Table& table, std::type_index k) {
    const auto found = table.find(k);
    return found == table.end() || !found->second ? nullptr : &found->second;
}

// The power of the gem whose power killed or hit this one.
PropertyPower* killerPower(const Gem& gem) {
    if (!gem.death)
        return nullptr;
    // The killer is held weakly: null comes back if it is already gone, and also if it has no
    // power.
    const auto killer = gem.death->killedBy.lock();
    return killer ? killer->power.get() : nullptr;
}

} // namespace

// The entries in damaged begin waits and return promises, while those in the other tables return
// animations. The deaths table mixes two kinds of key, power classes and death classes, and
// playDeath settles which one wins. A derived constructor runs after this one and can replace
// entries.
VGem::VGem() {
    damaged[key<DeathPowerLine>()] = op(&VGem::beginDamagedByPower);
    damaged[key<DeathPowerFly>()] = op(&VGem::beginDamagedByPower);
    damaged[key<DeathPowerZone>()] = op(&VGem::beginDamagedByPower);
    damaged[key<DeathPowerType>()] = op(&VGem::beginDamagedByPower);
    damaged[key<DeathPowerTypeReplaced>()] = op(&VGem::beginDamagedByPower);
    damaged[key<DeathByMaster>()] = op(&VGem::beginDamagedByMaster);

    deaths[key<PropertyPowerLine>()] = op(&VGem::playDieWithPowerLine);
    deaths[key<PropertyPowerCross>()] = op(&VGem::playDieWithPowerCross);
    deaths[key<PropertyPowerFly>()] = op(&VGem::playDieWithPowerFly);
    deaths[key<PropertyPowerZone>()] = op(&VGem::playDieWithPowerZone);
    deaths[key<PropertyPowerType>()] = op(&VGem::playDieWithPowerType);
    deaths[key<DeathCombine>()] = op(&VGem::playDieCombine);
    deaths[key<DeathCombinedBy>()] = op(&VGem::playDieCombinedBy);
    deaths[key<DeathEmpoweredBy>()] = op(&VGem::playDieEmpoweredBy);
    deaths[key<DeathFromLimitExcess>()] = op(&VGem::playDieLimitExcess);

    survivals[key<PropertyPowerLine>()] = op(&VGem::playSurviveWithPowerLine);
    survivals[key<PropertyPowerCross>()] = op(&VGem::playSurviveWithPowerCross);
    survivals[key<PropertyPowerFly>()] = op(&VGem::playSurviveWithPowerFly);
    survivals[key<PropertyPowerZone>()] = op(&VGem::playSurviveWithPowerZone);
    survivals[key<PropertyPowerType>()] = op(&VGem::playSurviveWithPowerType);

    spawns[key<Spawn>()] = op(&VGem::playAppear);
    spawns[key<SpawnFromGenerator>()] = op(&VGem::playAppearFlyFrom);
    spawns[key<SpawnFromBooster>()] = op(&VGem::playAppearFlyFrom);
    spawns[key<SpawnReplace>()] = op(&VGem::playAppear);
    spawns[key<SpawnAndKill>()] = op(&VGem::playAppear);
    // The inner gem of a broken wrapper takes the cell as it is.
    spawns[key<SpawnReplaceImmediate>()] = nullptr;
}

VGem::~VGem() = default;

// A null animation passes through unchanged, so callers can hand over a result that may be nothing
// and return what they get.
std::shared_ptr<rt::Animatable> VGem::start(std::shared_ptr<rt::Animatable> a) {
    if (a)
        rt::Loop::current().juggler().add(a);
    return a;
}

double VGem::toPixels(double gridX) {
    return VGrid::toPixels(gridX);
}

double VGem::toPixelsCellCorner(double gridX) {
    return VGrid::toPixelsCellCorner(gridX);
}

// isOnGrid has to be set before this call, since both the first placement and the subscription
// depend on it. The three pointers are stored first because the drawing and placing steps, and
// overrides of them, may read them.
void VGem::setup(Grid& g, VCGem& vc, Gem& model) {
    grid = &g;
    vcgem = &vc;
    gem = &model;
    addDisplay();
    updateType();
    updatePosition();
    if (isOnGrid) {
        changedSlot_ = gem->signalChanged.add([this] { onChanged(); });
        subscribed_ = true;
    }
}

void VGem::cleanup() {
    // A victim waits without a time-out: one still waiting on this view's power is let go
    // before the tweens that would have released it are stopped.
    releaseStrandedVictims();
    // The flag ensures that a slot is removed only if this setup added one, so a second cleanup
    // does not remove it again.
    if (subscribed_ && gem)
        gem->signalChanged.remove(changedSlot_);
    subscribed_ = false;
    auto& juggler = rt::Loop::current().juggler();
    if (display)
        juggler.killTweensOf(display.get());
    juggler.killTweensOf(static_cast<const rt::DisplayObject*>(this));
    if (highlightTween)
        highlightTween->kill();
    highlightTween.reset();
    // Deaths leave the scale at 0 and playSkew leaves a skew behind. Without these resets the next
    // use of the view would start invisible or slanted.
    setScale(1);
    setSkewX(0);
    setSkewY(0);
    if (clipMask_) {
        setMask(nullptr);
        clipMask_.reset();
    }
    isOnGrid = false;
    Container::cleanup();
    // Dropped last, because it may be the only owner of the gem that the steps above reach through
    // the raw pointer.
    keptGem_.reset();
}

void VGem::releaseStrandedVictims() {
    if (!gem || !gem->power || !vcgem)
        return;
    vcgem->releaseWaiting(*gem->power, this);
}

// An existing drawing is kept when setup runs again. Index 0 puts it beneath any other child of
// the view.
void VGem::addDisplay() {
    if (display)
        return;
    display = createDisplay();
    if (display)
        addChildAt(display, 0);
}

std::shared_ptr<rt::DisplayObject> VGem::createDisplay() {
    const double size = VGrid::CELL_SIZE;
    auto square = std::make_shared<rt::Quad>(size, size, 0xFFFFFF);
    // The pivot in the middle makes the view's position mean the centre of the cell. It is rounded
    // down to a whole pixel: a size of 75 would give 37.
    square->setPivotX(std::floor(size / 2));
    square->setPivotY(std::floor(size / 2));
    return square;
}

void VGem::onChanged() {
    updateType();
}

// Uses the whole coordinates of the cell, not the model position, so any slide or bounce in
// progress is ignored. A gem without a cell leaves the view where it is.
void VGem::snapToGrid() {
    if (gem && gem->cell)
        setPosition(toPixels(gem->cell->gridX), toPixels(gem->cell->gridY));
}

// The placement gives way while a flight animation owns the position; otherwise the two would
// overwrite each other every frame.
void VGem::updatePosition() {
    if (!isOnGrid || isTweeningPosition || !gem)
        return;
    setPosition(toPixels(gem->x + gem->elastic.x), toPixels(gem->y + gem->elastic.y));
    if (const Cell* clip = gem->clipTo) {
        const double size = VGrid::CELL_SIZE;
        if (!clipMask_) {
            clipMask_ = std::make_shared<rt::Quad>(3 * size, size);
            setMask(clipMask_);
        }
        // The mask is placed in the view's own space, so it must shift against the gem to stay
        // still on the board. With the clip cell at (4, 2) and the gem at (4, 1.25), its top is at
        // 2 - 1.25 - 0.5 = 0.25 cells below the gem's centre, so only the lowest quarter of a gem
        // one cell high shows. It is three cells wide, leaving room for drawings that stick out
        // sideways.
        clipMask_->setPosition((clip->gridX - gem->x - 1.5) * size, (clip->gridY - gem->y - 0.5) * size);
    } else if (clipMask_) {
        setMask(nullptr);
        clipMask_.reset();
    }
}

void VGem::moveToForeground() {
    if (vgrid && vgrid->vgridLayers)
        vgrid->vgridLayers->moveToLayer(shared_from_this(), *vgrid->vgridLayers->layerForeground);
}

// Sorting follows the move because the returning view has to take its place among the others
// again.
void VGem::moveToDefaultLayer() {
    if (vgrid && vgrid->vgridLayers) {
        vgrid->vgridLayers->moveToLayer(shared_from_this(), *vgrid->vgridLayers->layerGems);
        vgrid->vgridLayers->sortGemLayers();
    }
}

// The number is stored even off the board; the sort happens only when a layer stack is there.
void VGem::moveToLayer(unsigned l) {
    layer = l;
    if (vgrid && vgrid->vgridLayers)
        vgrid->vgridLayers->sortGemLayers();
}

// Takes seconds, while the loop's timer gets milliseconds: 0.3 becomes 300. The gem is held from
// here on, because the model may drop it while the view is still showing its end. If the view
// itself is destroyed first, the timer does nothing.
void VGem::removeAfterTime(double time) {
    isRemoveInProgress = true;
    if (gem)
        keptGem_ = gem->weak_from_this().lock();
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    VCGem* maker = vcgem;
    rt::Loop::current().setTimeout(1000 * time, [weak, maker] {
        if (auto self = weak.lock(); self && maker)
            maker->recycleVGem(std::static_pointer_cast<VGem>(self));
    });
}

// Works like removeAfterTime, with the end of the animation as the trigger. An animation that
// repeats forever would never recycle the view.
void VGem::removeAfterTween(const std::shared_ptr<rt::Animatable>& a) {
    isRemoveInProgress = true;
    if (gem)
        keptGem_ = gem->weak_from_this().lock();
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    VCGem* maker = vcgem;
    orvane::TweenUtils::onComplete(a, [weak, maker] {
        if (auto self = weak.lock(); self && maker)
            maker->recycleVGem(std::static_pointer_cast<VGem>(self));
    });
}

// The key is only compared as an address and never dereferenced. Two calls with the same key share
// one promise while it is pending; once it has completed, the next call begins a fresh wait.
orvane::Promise<void> VGem::deferWith(const void* k) {
    auto found = deferreds_.find(k);
    if (found == deferreds_.end() || found->second.promise().completed())
        found = deferreds_.insert_or_assign(k, orvane::Deferred<void>()).first;
    return found->second.promise();
}

// A key without a wait is ignored, so releasing the same victim twice does nothing the second
// time.
void VGem::resolveWith(const void* k) {
    const auto found = deferreds_.find(k);
    if (found == deferreds_.end())
        return;
    // The wait is copied and erased before it is resolved, so code reached from the resolve finds
    // the key free and can begin a new wait without disturbing this one.
    const orvane::Deferred<void> wait = found->second;
    deferreds_.erase(found);
    wait.resolve();
}

bool VGem::isWaitingOn(const void* k) const {
    const auto found = deferreds_.find(k);
    return found != deferreds_.end() && !found->second.promise().completed();
}

VGemPlay VGem::playSpawn() {
    if (!gem || !gem->spawn)
        return {};
    // typeid on a dereferenced object gives its dynamic class, which is what the table is keyed
    // by; on the pointer it would give the declared type.
    const auto& spawn = *gem->spawn;
    const Play* play = lookup(spawns, std::type_index(typeid(spawn)));
    return play ? (*play)(*this) : VGemPlay();
}

// The scale drops to 0 right away rather than in the tween, so the gem is not seen at full size
// before the first step.
std::shared_ptr<rt::Animatable> VGem::playAppear() {
    setVisible(true);
    setScale(0);
    return start(rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), 0.2,
                               {{"scaleX", 1}, {"scaleY", 1}}));
}

// Flies along a curve from the gem that spawned this one, or grows in place if that gem is gone or
// there is no target cell. From (2, 5) to cell (4, 3) the signs are 1 and -1, so the path runs
// through (2, 4.7) and (4.5, 3.8) to (4, 3), swinging past the target before settling.
std::shared_ptr<rt::Animatable> VGem::playAppearFlyFrom() {
    const auto by = gem && gem->spawn ? gem->spawn->spawnedBy.lock() : nullptr;
    if (!by || !gem->cell)
        return playAppear();
    const double ox = by->x, oy = by->y;
    const double cx = gem->cell->gridX, cy = gem->cell->gridY;
    const double sx = signOf(cx - ox), sy = signOf(cy - oy);
    // The distance only sets the duration: model positions 2 columns and 2 rows apart give 2.83,
    // so the flight takes 0.3 + 0.15 * 2.83, about 0.72 seconds.
    const double d = std::hypot(gem->x - by->x, gem->y - by->y);
    moveToForeground();
    isTweeningPosition = true;
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    rt::TweenVars vars{{"scaleX", 1}, {"scaleY", 1}};
    vars.path("x", "y",
              {{toPixels(ox), toPixels(oy - 0.3)},
               {toPixels(cx + 0.5 * sx), toPixels(cy - sy - 0.2)},
               {toPixels(cx), toPixels(cy)}});
    vars.ease(rt::ease::easeInOutSine);
    std::weak_ptr<rt::DisplayObject> weak = self;
    // Both steps undo what was set up before the flight: per-frame placement takes over again and
    // the view goes back among the other gems.
    vars.onComplete([weak, this] {
        if (weak.expired())
            return;
        isTweeningPosition = false;
        moveToDefaultLayer();
    });
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::set(self, {{"scaleX", 0.3}, {"scaleY", 0.3}, {"x", toPixels(ox)}, {"y", toPixels(oy)}}));
    line->append(rt::Tween::to(self, 0.3 + 0.15 * d, vars));
    return start(line);
}

VObjectiveLimit* VGem::moveCounter() const {
    return vgame ? dynamic_cast<VObjectiveLimit*>(vgame->vobjectiveLimit.get()) : nullptr;
}

std::shared_ptr<rt::Animatable> VGem::playAppearFlyFromLimit() {
    // The move counter lives in the game screen's HUD; without one the gem grows in place.
    VObjectiveLimit* limit = moveCounter();
    // The label must be on the stage, since its position is about to be converted through global
    // coordinates.
    if (!limit || !limit->label || !limit->label->stage() || !gem || !gem->cell)
        return playAppear();
    moveToForeground();
    // Read after the move to the foreground, which can put the view under another parent. The
    // start point has to be in the space of the parent the view flies in.
    const auto* parent = this->parent();
    if (!parent)
        return playAppear();
    const rt::Point l = parent->globalToLocal(limit->label->localToGlobal({0, 0}));
    const double cx = gem->cell->gridX, cy = gem->cell->gridY;
    isTweeningPosition = true;
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    rt::TweenVars path;
    path.path("x", "y", {{l.x, l.y - 30}, {toPixels(cx + 0.5), toPixels(cy + 0.2)}, {toPixels(cx), toPixels(cy)}});
    path.ease(rt::ease::easeInOutSine);
    std::weak_ptr<rt::DisplayObject> weak = self;
    path.onComplete([weak, this] {
        if (weak.expired())
            return;
        isTweeningPosition = false;
        moveToDefaultLayer();
    });
    // All three parts start at time 0 and run side by side: the gem reaches full size after 0.4
    // seconds while the flight goes on until 1.5.
    auto line = std::make_shared<rt::Timeline>();
    line->insert(rt::Tween::set(self, {{"scaleX", 0.3}, {"scaleY", 0.3}, {"x", l.x}, {"y", l.y}}), 0);
    line->insert(rt::Tween::to(self, 0.4, {{"scaleX", 1}, {"scaleY", 1}}), 0);
    line->insert(rt::Tween::to(self, 1.5, path), 0);
    return start(line);
}

// An empty result means there is nothing to wait for: the gem has no death record, or its class
// has no entry.
VGemPlay VGem::playDamaged() {
    if (!gem || !gem->death)
        return {};
    const auto& death = *gem->death;
    const Play* play = lookup(damaged, std::type_index(typeid(death)));
    return play ? (*play)(*this) : VGemPlay();
}

// The key is the address of the killer's power. endDamagedByPower must be given that same object,
// not an equal one, to find the wait.
orvane::Promise<void> VGem::beginDamagedByPower() {
    return deferWith(killerPower(*gem));
}

void VGem::endDamagedByPower(const PropertyPower& power) {
    resolveWith(&power);
}

orvane::Promise<void> VGem::beginDamagedByBooster() {
    const auto* death = dynamic_cast<const DeathBooster*>(gem->death.get());
    return deferWith(death ? death->booster.get() : nullptr);
}

void VGem::endDamagedByBooster() {
    const auto* death = gem ? dynamic_cast<const DeathBooster*>(gem->death.get()) : nullptr;
    resolveWith(death ? death->booster.get() : nullptr);
}

// A slave waits on its master's address, and endDamagedByMaster looks the key up from this view's
// own gem, so the master has to stay set until the release.
orvane::Promise<void> VGem::beginDamagedByMaster() {
    return deferWith(gem->master);
}

void VGem::endDamagedByMaster() {
    resolveWith(gem ? gem->master : nullptr);
}

// The slant stays after the tween ends, until unSkew or cleanup removes it.
std::shared_ptr<rt::Animatable> VGem::playSkew() {
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), 0.2, {{"skewX", 0.3}}));
    return start(line);
}

void VGem::unSkew() {
    setSkewX(0);
}

// A gem that is still alive plays a survival, otherwise a death. An enabled power is looked up
// before the death record: a gem with an enabled PropertyPowerLine that dies of a DeathCombine
// plays playDieWithPowerLine, not playDieCombine. A disabled power counts as none, and without an
// entry the plain survive or die is used.
VGemPlay VGem::playDeath() {
    if (!gem)
        return {};
    PropertyPower* power = gem->power && gem->power->enabled ? gem->power.get() : nullptr;
    if (gem->isAlive) {
        if (power)
            if (const Play* play = lookup(survivals, std::type_index(typeid(*power))))
                return (*play)(*this);
        return playSurvive();
    }
    if (power)
        if (const Play* play = lookup(deaths, std::type_index(typeid(*power))))
            return (*play)(*this);
    if (gem->death) {
        const auto& death = *gem->death;
        if (const Play* play = lookup(deaths, std::type_index(typeid(death))))
            return (*play)(*this);
    }
    return playDie();
}

std::shared_ptr<rt::Animatable> VGem::playSurvive() {
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    std::weak_ptr<rt::DisplayObject> weak = self;
    rt::TweenVars back{{"scaleX", 1}, {"scaleY", 1}};
    // The new look shows at the smallest point.
    back.onStart([weak, this] {
        if (!weak.expired())
            updateType();
    });
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::to(self, 0.1, {{"scaleX", 0.8}, {"scaleY", 0.8}}));
    line->append(rt::Tween::to(self, 0.2, back));
    return start(line);
}

// May return null, when the view has already been hidden at once, so callers have to check the
// result before adding it to a timeline.
std::shared_ptr<rt::Animatable> VGem::playDie() {
    if (gem && gem->death && gem->death->objectiveCompleted) {
        // The ghost flying to the objectives carries the look.
        setScale(0);
        return nullptr;
    }
    return start(rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), 0.3,
                               {{"scaleX", 0}, {"scaleY", 0}}));
}

std::shared_ptr<rt::Animatable> VGem::playDieCombine() {
    auto line = std::make_shared<rt::Timeline>();
    if (const auto* death = dynamic_cast<const DeathMatch*>(gem->death.get()))
        for (const auto& weak : death->matchingAll)
            if (const auto g = weak.lock(); g && g.get() != gem && g->canMove)
                if (auto slide = playCombine(*g))
                    line->insert(slide, 0);
    if (auto die = playDie())
        line->append(die);
    return start(line);
}

std::shared_ptr<rt::Animatable> VGem::playDieCombinedBy() {
    return start(rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), 0.01,
                               {{"scaleX", 0}, {"scaleY", 0}}));
}

// The ghost is a child of this view, so a target of (0, 0) is this gem's own centre. The callback
// holds both views weakly and gives the ghost back only if both still exist.
std::shared_ptr<rt::Animatable> VGem::slideGhostOf(Gem& g) {
    std::shared_ptr<VGem> ghost = createGhost(g);
    if (!ghost)
        return nullptr;
    std::weak_ptr<rt::DisplayObject> weakSelf = weak_from_this();
    std::weak_ptr<VGem> weakGhost = ghost;
    rt::TweenVars vars{{"x", 0}, {"y", 0}};
    vars.onComplete([weakSelf, weakGhost, this] {
        auto self = weakSelf.lock();
        auto made = weakGhost.lock();
        if (self && made)
            disposeGhost(made);
    });
    return start(rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(ghost), 0.3, vars));
}

std::shared_ptr<rt::Animatable> VGem::playCombine(Gem& combineWith) {
    return slideGhostOf(combineWith);
}

std::shared_ptr<rt::Animatable> VGem::playEmpoweredBy(Gem& empoweredBy) {
    return slideGhostOf(empoweredBy);
}

std::shared_ptr<rt::Animatable> VGem::playDieLimitExcess() {
    // The replacing power flies in from the move counter; the view vanishes once it has landed.
    std::shared_ptr<rt::Animatable> kill;
    if (VObjectiveLimit* limit = moveCounter())
        kill = limit->playKill(std::static_pointer_cast<VGem>(shared_from_this()));
    auto line = orvane::TweenUtils::queue(kill);
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    line->onComplete = [weak] {
        if (auto self = weak.lock())
            self->setScale(0);
    };
    return line;
}

std::shared_ptr<rt::Animatable> VGem::playDieEmpoweredBy() {
    std::shared_ptr<rt::Animatable> slide;
    // A killer that no longer exists gives no slide, which leaves just the plain death.
    if (gem->death)
        if (const auto by = gem->death->killedBy.lock())
            slide = playEmpoweredBy(*by);
    return start(orvane::TweenUtils::queue(slide, playDie()));
}

// Looks up each victim's board view at the time of the call and skips victims that are gone or
// have no view. A gem listed both as target and as affected is released twice, which is harmless
// because the second call finds no wait.
void VGem::releaseVictims(const PropertyPower& power, bool withTargets) {
    // A big gem stands in the lists for its cells, which were hit and wait on their own.
    auto releaseOne = [&](Gem& victim) {
        if (VGem* view = boardViewOf(victim))
            view->endDamagedByPower(power);
    };
    auto release = [&](const std::vector<std::weak_ptr<Gem>>& list) {
        for (const auto& weak : list)
            if (const auto victim = weak.lock()) {
                releaseOne(*victim);
                for (Gem* slave : victim->slaves)
                    if (slave)
                        releaseOne(*slave);
            }
    };
    if (withTargets)
        if (const auto* fly = dynamic_cast<const PropertyPowerFly*>(&power))
            release(fly->targets);
    release(power.affected);
}

// The victims are let go before this gem's own ending starts, so their damage need not wait until
// that animation is over.
std::shared_ptr<rt::Animatable> VGem::releaseThen(bool withTargets, bool survive) {
    if (gem && gem->power)
        releaseVictims(*gem->power, withTargets);
    return survive ? playSurvive() : playDie();
}

// These hooks differ only in their two flags. The fly versions also release the power's targets,
// and the survive versions end with playSurvive. Each is a separate virtual method, so a skin can
// replace one power's ending; an override must still release the victims.
std::shared_ptr<rt::Animatable> VGem::playDieWithPowerLine() {
    return releaseThen(false, false);
}
std::shared_ptr<rt::Animatable> VGem::playDieWithPowerCross() {
    return releaseThen(false, false);
}
std::shared_ptr<rt::Animatable> VGem::playDieWithPowerZone() {
    return releaseThen(false, false);
}
std::shared_ptr<rt::Animatable> VGem::playDieWithPowerType() {
    return releaseThen(false, false);
}
std::shared_ptr<rt::Animatable> VGem::playDieWithPowerFly() {
    return releaseThen(true, false);
}
std::shared_ptr<rt::Animatable> VGem::playSurviveWithPowerLine() {
    return releaseThen(false, true);
}
std::shared_ptr<rt::Animatable> VGem::playSurviveWithPowerCross() {
    return releaseThen(false, true);
}
std::shared_ptr<rt::Animatable> VGem::playSurviveWithPowerZone() {
    return releaseThen(false, true);
}
std::shared_ptr<rt::Animatable> VGem::playSurviveWithPowerType() {
    return releaseThen(false, true);
}
std::shared_ptr<rt::Animatable> VGem::playSurviveWithPowerFly() {
    return releaseThen(true, true);
}

// Ends the waits begun in beginDamagedByMaster. Empty slots in the list and slaves without a board
// view are passed over.
void VGem::releaseSlaves() {
    if (!gem)
        return;
    for (Gem* slave : gem->slaves)
        if (VGem* view = slave ? boardViewOf(*slave) : nullptr)
            view->endDamagedByMaster();
}

// Moves the drawing inside the view, not the view itself, so per-frame placement cannot undo it.
// With the centre at (4, 4), the gem's cell at (1, 6) and a pitch of 70, the drawing goes to (210,
// -140). The random part of the delay keeps the gems from moving in lockstep: a draw of 0.5 gives
// 0.15 seconds.
std::shared_ptr<rt::Animatable> VGem::playShuffleBefore() {
    const Cell* centre = grid ? grid->centralCell() : nullptr;
    if (!display || !centre || !gem || !gem->cell)
        return nullptr;
    const double pitch = VGrid::pitch();
    const double dx = static_cast<double>(centre->gridX) - gem->cell->gridX;
    const double dy = static_cast<double>(centre->gridY) - gem->cell->gridY;
    rt::TweenVars vars{{"x", dx * pitch}, {"y", dy * pitch}};
    vars.delay(0.1 + 0.1 * vcgem->viewRandom.next());
    return start(rt::Tween::to(display, 0.5, vars));
}

std::shared_ptr<rt::Animatable> VGem::playShuffleAfter() {
    const Cell* centre = grid ? grid->centralCell() : nullptr;
    if (!display || !centre || !gem || !gem->cell)
        return nullptr;
    // The view jumps to the gem's current cell while the drawing is shifted back to the centre in
    // the same call, so the gem still appears at the centre. The tween then brings the drawing
    // home to (0, 0).
    snapToGrid();
    const double pitch = VGrid::pitch();
    const double dx = static_cast<double>(centre->gridX) - gem->cell->gridX;
    const double dy = static_cast<double>(centre->gridY) - gem->cell->gridY;
    display->setPosition(dx * pitch, dy * pitch);
    rt::TweenVars vars{{"x", 0}, {"y", 0}};
    vars.delay(0.1 + 0.1 * vcgem->viewRandom.next());
    return start(rt::Tween::to(display, 0.5, vars));
}

// A repeat of -1 never ends on its own, so nothing may wait for this animation to complete. A
// second call returns the running one instead of stacking another on the same scale.
std::shared_ptr<rt::Animatable> VGem::playHighlighted() {
    if (!highlightTween) {
        rt::TweenVars vars{{"scaleX", 0.8}, {"scaleY", 0.8}, {"alpha", 0.8}};
        vars.yoyo().repeat(-1);
        highlightTween =
            start(rt::Tween::to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), 0.5, vars));
    }
    return highlightTween;
}

void VGem::stopHighlighted() {
    if (!highlightTween)
        return;
    // Killing the tween leaves the scale and alpha wherever they were, hence the resets. The early
    // return above keeps this from disturbing the scale of another animation when no highlight is
    // running.
    highlightTween->kill();
    highlightTween.reset();
    setScale(1);
    setAlpha(1);
}

std::shared_ptr<rt::Animatable> VGem::playShrink() {
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::to(self, 0.1, {{"scaleX", 0.5}, {"scaleY", 0.5}}));
    line->append(rt::Tween::to(self, 0.4, {{"scaleX", 1}, {"scaleY", 1}}));
    return start(line);
}

std::shared_ptr<rt::Animatable> VGem::playBulge() {
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::to(self, 0.1, {{"scaleX", 1.3}, {"scaleY", 1.3}}));
    line->append(rt::Tween::to(self, 0.4, {{"scaleX", 1}, {"scaleY", 1}}));
    return start(line);
}

std::shared_ptr<VGem> VGem::createObjectiveGhost() {
    return vcgem && gem ? vcgem->createVGem(*gem, false, true) : nullptr;
}

// Shows the view only if its gem lies in the viewport; a view without a gem is hidden.
void VGem::maskOn() {
    setVisible(gem && gem->isInViewport());
}

void VGem::maskOff() {
    setVisible(true);
}

std::shared_ptr<VGem> VGem::createGhost(Gem& ghostGem) {
    if (!vcgem || !gem || !gem->cell)
        return nullptr;
    std::shared_ptr<VGem> ghost = vcgem->createVGem(ghostGem, false, true);
    if (!ghost)
        return nullptr;
    const double pitch = VGrid::pitch();
    // The offset is in whole cells from this gem's cell, cut toward zero: a ghost gem at 5.4
    // against cell 3 gives 2, and one at 1.4 gives -1. As the ghost is a child, this puts it over
    // its gem's place on the board.
    ghost->setPosition(std::trunc(ghostGem.x - gem->cell->gridX) * pitch,
                       std::trunc(ghostGem.y - gem->cell->gridY) * pitch);
    addChild(ghost);
    return ghost;
}

// The ghost goes back through the view-controller that made it, not merely out of the child list.
void VGem::disposeGhost(const std::shared_ptr<VGem>& ghost) {
    if (ghost && vcgem)
        vcgem->recycleVGem(ghost);
}

// Null for a gem without a view on the board, so each caller checks before using it.
VGem* VGem::boardViewOf(const Gem& g) const {
    return vcgem ? vcgem->findVGemOnGrid(g) : nullptr;
}

} // namespace match3
