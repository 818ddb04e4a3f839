/*
 * Turns gems into views and engine requests into animations. createVGem chooses a skin class,
 * takes a view from the pool of that class and sets it up with the run, the grid and the views of
 * the gem's properties. Gem plays find the board view through vgrid, so a gem without one, or a
 * call before vgrid is set, animates nothing. Move and shuffle plays are gathered into one
 * timeline, which is already on the juggler when the caller gets it. The release methods end the
 * waits that board views keep on a power.
 */
#include "match3/viewcontroller/game/gems/VCGem.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/Property.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/gems/properties/VPropertyTicking.h"
#include "match3/view/game/gems/properties/VPropertyTickingTest.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"

#include <stdexcept>

namespace match3 {

// The fixed seed makes the views' random choices repeat until viewRandom is seeded again. A later
// registration for PropertyTicking replaces the view set here.
VCGem::VCGem(CGameRun& run) : VCGameController<IVCGem>(run), viewRandom(CGameRun::DEFAULT_SEED) {
    registerPropertyView(typeid(PropertyTicking), VPropertyTicking::maker<VPropertyTickingTest>());
}

VCGem::~VCGem() = default;

void VCGem::init() {
    VCGameController<IVCGem>::init();
}

// A second filter for the same class replaces the first, so the latest registration counts.
void VCGem::registerClassFilter(std::type_index gclass, VGemClass vclass) {
    filterByClass.insert_or_assign(gclass, std::move(vclass));
}

void VCGem::unregisterClassFilter(std::type_index gclass) {
    filterByClass.erase(gclass);
}

void VCGem::registerFunctionFilter(FunctionFilter func) {
    // chooseClass calls the filters without testing them, and calling an empty std::function
    // throws, so empty ones are kept out.
    if (func)
        filterByFunction.push_back(std::move(func));
}

void VCGem::registerPropertyView(std::type_index pclass, PropertyView make) {
    properties.insert_or_assign(pclass, std::move(make));
}

VGemClass VCGem::chooseClass(const Gem& gem) const {
    if (gem.type) {
        const auto& type = *gem.type;
        // typeid of the dereferenced type gives its dynamic class and the lookup is exact, so a
        // filter on a base class does not catch its subclasses. An entry with an empty maker is
        // passed over, and the function filters get their turn.
        if (const auto found = filterByClass.find(std::type_index(typeid(type))); found != filterByClass.end())
            if (found->second)
                return found->second;
    }
    for (const auto& filter : filterByFunction)
        if (VGemClass chosen = filter(gem))
            return chosen;
    return VGemClass::of<VGem>();
}

// Pools are keyed by skin, not by gem type, so types that share a skin share a pool. The pool
// keeps the maker it was created with; a later class with the same id but another maker does not
// change it.
orvane::ObjectPool<VGem>& VCGem::getVGemPool(const Gem& gem) {
    VGemClass chosen = chooseClass(gem);
    auto& pool = pools[chosen.id];
    if (!pool)
        pool = std::make_shared<orvane::ObjectPool<VGem>>(chosen.make);
    return *pool;
}

std::shared_ptr<VGem> VCGem::createVGem(Gem& gem, bool isOnGrid, bool isAnimated) {
    std::shared_ptr<VGem> view = getVGemPool(gem).getObject();
    if (!view)
        throw std::logic_error("createVGem: the skin made no view");
    // The run, assets and flags are assigned first so that they are in place when setup runs.
    view->crun = crun;
    if (const auto* app = dynamic_cast<const CMain*>(crun->cmain))
        view->cassets = app->cassets;
    view->isOnGrid = isOnGrid;
    view->isAnimated = isAnimated;
    // setup takes the grid by reference, so even a view that is not placed on the board needs a
    // run with a grid.
    Grid* grid = crun->game ? crun->game->grid.get() : nullptr;
    if (!grid)
        throw std::logic_error("createVGem: the run has no grid");
    view->setup(*grid, *this, gem);
    // Snapping follows setup, which is what gives the view its gem and grid.
    if (isOnGrid)
        view->snapToGrid();
    // Read once: properties the gem gains later get no view.
    for (const auto& property : gem.properties)
        if (property)
            addVProperty(*view, property);
    return view;
}

void VCGem::recycleVGem(const std::shared_ptr<VGem>& vgem) {
    if (!vgem)
        return;
    vgem->removeFromParent(false);
    vgem->dispose();
}

// Null means there is nothing to show: a null property, a class without a registration or an empty
// maker. The class must match exactly, so a subclass of PropertyTicking needs its own
// registration.
std::shared_ptr<rt::DisplayObject> VCGem::createVProperty(const std::shared_ptr<Property>& property) {
    if (!property)
        return nullptr;
    const Property& kind = *property;
    const auto found = properties.find(std::type_index(typeid(kind)));
    if (found == properties.end() || !found->second)
        return nullptr;
    return found->second(*crun, property);
}

void VCGem::addVProperty(VGem& vgem, const std::shared_ptr<Property>& property) {
    if (auto view = createVProperty(property))
        vgem.addChild(view);
}

VGem* VCGem::findVGemOnGrid(const Gem& gem) const {
    return vgrid ? vgrid->getVGemByGem(gem) : nullptr;
}

// Does not ask whether the view is waiting, unlike releaseWaiting. Null slaves are skipped.
void VCGem::releaseVictim(const Gem& victim, const PropertyPower& power) const {
    if (VGem* view = findVGemOnGrid(victim))
        view->endDamagedByPower(power);
    for (const Gem* slave : victim.slaves)
        if (VGem* view = slave ? findVGemOnGrid(*slave) : nullptr)
            view->endDamagedByPower(power);
}

// A gem may be reached twice, for example as a fly's target and again in affected. isWaitingOn is
// asked each time, so a view whose wait ended the first time is passed over the second.
void VCGem::releaseWaiting(const PropertyPower& power, const VGem* except) const {
    auto releaseOne = [&](const Gem& victim) {
        if (VGem* view = findVGemOnGrid(victim); view && view != except && view->isWaitingOn(&power))
            view->resolveWith(&power);
    };
    auto release = [&](const std::vector<std::weak_ptr<Gem>>& list) {
        // Locking skips gems that are already gone and keeps a live one alive while it and its
        // slaves are released.
        for (const auto& weak : list)
            if (const auto victim = weak.lock()) {
                releaseOne(*victim);
                for (const Gem* slave : victim->slaves)
                    if (slave)
                        releaseOne(*slave);
            }
    };
    if (const auto* fly = dynamic_cast<const PropertyPowerFly*>(&power))
        release(fly->targets);
    release(power.affected);
}

rt::DisplayObject* VCGem::getVGemOnGrid(const Gem& gem) {
    return findVGemOnGrid(gem);
}

// Plays at time 0 run side by side, so 0.2 s and 0.5 s plays finish together after 0.5 s. Null
// plays are dropped. With nothing to play the result is an empty timeline, not null, which is why
// VCGame::playShuffle tests its size.
std::shared_ptr<rt::Timeline> VCGem::together(const std::vector<std::shared_ptr<rt::Animatable>>& plays) {
    auto line = std::make_shared<rt::Timeline>();
    for (const auto& play : plays)
        if (play)
            line->insert(play, 0);
    rt::Loop::current().juggler().add(line);
    return line;
}

// Bulges the gem of each cell whatever the trigger is.
std::shared_ptr<rt::Animatable> VCGem::playMoveAccepted(const std::vector<Cell*>& cells, const Trigger*) {
    std::vector<std::shared_ptr<rt::Animatable>> plays;
    for (Cell* cell : cells)
        if (cell && cell->gem)
            if (VGem* view = findVGemOnGrid(*cell->gem))
                plays.push_back(view->playBulge());
    return together(plays);
}

std::shared_ptr<rt::Animatable> VCGem::playMoveRejected(const std::vector<Cell*>& cells) {
    std::vector<std::shared_ptr<rt::Animatable>> plays;
    for (Cell* cell : cells)
        if (cell && cell->gem)
            if (VGem* view = findVGemOnGrid(*cell->gem))
                plays.push_back(view->playShrink());
    return together(plays);
}

// Null gems and gems without a board view are left out, so a non-empty list can still give an
// empty timeline.
std::shared_ptr<rt::Timeline> VCGem::playShuffleBefore(const std::vector<Gem*>& gems) {
    std::vector<std::shared_ptr<rt::Animatable>> plays;
    for (Gem* gem : gems)
        if (VGem* view = gem ? findVGemOnGrid(*gem) : nullptr)
            plays.push_back(view->playShuffleBefore());
    return together(plays);
}

std::shared_ptr<rt::Timeline> VCGem::playShuffleAfter(const std::vector<Gem*>& gems) {
    std::vector<std::shared_ptr<rt::Animatable>> plays;
    for (Gem* gem : gems)
        if (VGem* view = gem ? findVGemOnGrid(*gem) : nullptr)
            plays.push_back(view->playShuffleAfter());
    return together(plays);
}

// The game screen shows and hides the hint.
void VCGem::playHighlighted(const Move& move) {
    if (vgrid && vgrid->vgame)
        vgrid->vgame->playHighlightedMove(move);
}

void VCGem::stopHighlighted(const Move& move) {
    if (vgrid && vgrid->vgame)
        vgrid->vgame->hideHighlightedMove(move);
}

// Passes on only the tween of the play; the result is null without a board view or without a
// tween.
std::shared_ptr<rt::Animatable> VCGem::playSpawn(Gem& gem) {
    VGem* view = findVGemOnGrid(gem);
    return view ? view->playSpawn().tween : nullptr;
}

namespace {

// The tween wins when a play has both a tween and a promise. With neither, the result is the same
// as for a gem without a board view.
PlayResult resultOf(const VGemPlay& play) {
    if (play.tween)
        return PlayResult::of(play.tween);
    if (play.promise.valid())
        return PlayResult::of(play.promise);
    return PlayResult::none();
}

} // namespace

PlayResult VCGem::playDamaged(Gem& gem) {
    VGem* view = findVGemOnGrid(gem);
    return view ? resultOf(view->playDamaged()) : PlayResult::none();
}

PlayResult VCGem::playDeath(Gem& gem) {
    VGem* view = findVGemOnGrid(gem);
    return view ? resultOf(view->playDeath()) : PlayResult::none();
}

} // namespace match3
