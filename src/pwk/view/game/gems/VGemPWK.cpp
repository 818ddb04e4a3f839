/*
 * Plays the damage, death, arrival and hint effects that gem skins share. The constructor
 * registers handlers by death and spawn type in maps inherited from the base view; a handler
 * begins the targeted overlay when damage starts, and playDie or playSurvive takes it down. Power
 * skins use the timeline and push helpers here, which reach the model through the view
 * controller's releaseVictim and the fall controller's explode. Overlay and highlight members are
 * null while nothing is shown, and the play methods test that to avoid stacking pictures, so
 * removal goes through drop().
 */
#include "pwk/view/game/gems/VGemPWK.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/deaths/DeathPowerFly.h"
#include "match3/model/game/gems/deaths/DeathPowerType.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/spawns/SpawnFromBooster.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/utils/TweenUtils.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "runtime/display/Image.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <string>

namespace pwk {

namespace {

template <class T> std::type_index key() {
    return std::type_index(typeid(T));
}

// Wraps a member function so that handlers returning an animation and handlers returning a promise
// fit the same kind of map. The static_cast holds because the constructor puts them in the view's
// own maps, so v is a VGemPWK.
template <class R> match3::VGem::Play op(R (VGemPWK::*f)()) {
    return [f](match3::VGem& v) { return match3::VGemPlay((static_cast<VGemPWK&>(v).*f)()); };
}

// Gives 0 for equal coordinates, so a booster's flight gets no directional shift on an axis along
// which it does not move.
int signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

double VGemPWK::SCALE() {
    return match3::VGrid::CELL_SIZE / 128;
}

VGemPWK::VGemPWK() {
    damaged[key<match3::DeathPowerType>()] = op(&VGemPWK::beginDamagedByPowerType);
    damaged[key<match3::DeathPowerFly>()] = op(&VGemPWK::beginDamagedByPowerFly);
    deaths[key<match3::DeathPowerType>()] = op(&VGemPWK::playDieByPowerType);
    spawns[key<match3::SpawnFromBooster>()] = op(&VGemPWK::playAppearFromBooster);
}

std::shared_ptr<rt::Texture> VGemPWK::gridTexture(const std::string& name) const {
    return crun ? VCGemPWK::gridTextureOf(*crun, name) : nullptr;
}

// Without a texture the image member keeps its former value.
std::shared_ptr<rt::Image> VGemPWK::createImageFrom(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture)
        return nullptr;
    image = std::make_shared<rt::Image>(texture);
    image->alignPivot();
    image->setScale(SCALE());
    return image;
}

// Release times rise quickly near the gem and then flatten: with speed 0.4 and ratio 3, a victim 3
// cells away goes after 0.4 × (1 − e^−1) ≈ 0.25 s, and even the farthest goes within 0.4 s, the
// delay not counted.
std::shared_ptr<rt::Animatable> VGemPWK::getKillByDistanceTimeline(double delay, double speed, double ratio) {
    match3::PropertyPower* power = gem ? gem->power.get() : nullptr;
    bool any = false;
    auto line = std::make_shared<rt::Timeline>();
    if (power) {
        auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
        match3::VCGem* maker = vcgem;
        for (const auto& weak : power->affected) {
            const auto victim = weak.lock();
            if (!victim)
                continue;
            any = true;
            const double t = speed * (1 - std::exp(-gem->distance(*victim) / ratio));
            // Weak handles let the victim or the power vanish before its turn; the callback then
            // skips the release.
            std::weak_ptr<match3::Gem> held = victim;
            std::weak_ptr<match3::PropertyPower> by = gem->power;
            rt::TweenVars vars;
            vars.onComplete([maker, held, by] {
                const auto g = held.lock();
                const auto p = by.lock();
                if (g && p && maker)
                    maker->releaseVictim(*g, *p);
            });
            // The tween changes no property and serves as a timer on this view. All are inserted
            // at the same delay, so the releases overlap instead of queueing.
            line->insert(rt::Tween::to(self, t, vars), delay);
        }
    }
    // Also reached when the gem has no power or its victims are already gone, so the caller still
    // gets something to wait for.
    if (!any)
        return start(orvane::TweenUtils::wait(0.5));
    return start(line);
}

void VGemPWK::playTargeted() {
    // One picture still up is enough to skip, so a second hit does not stack overlays.
    if (targetInner || targetOuter)
        return;
    auto make = [this](const char* name) -> std::shared_ptr<rt::Image> {
        auto texture = gridTexture(name);
        if (!texture)
            return nullptr;
        auto picture = std::make_shared<rt::Image>(texture);
        picture->alignPivot();
        picture->setAlpha(0);
        picture->setScale(1.8);
        return picture;
    };
    targetInner = make("cell_target_interior");
    targetOuter = make("cell_target_exterior");
    // Both pictures go directly above the gem's display, the exterior over the interior; without a
    // display they start at the bottom.
    int at = display ? getChildIndex(display.get()) + 1 : 0;
    for (const auto& picture : {targetInner, targetOuter})
        if (picture)
            addChildAt(picture, at++);
    targetedTween = std::make_shared<rt::Timeline>();
    for (const auto& picture : {targetInner, targetOuter})
        if (picture)
            targetedTween->insert(rt::Tween::to(picture, 0.3, {{"alpha", 1}}), 0);
    // Appended rather than inserted, so the pulse follows the 0.3 s fade; one beat, out and back,
    // takes 0.4 s.
    if (targetOuter) {
        auto pulse = std::make_shared<rt::Timeline>();
        pulse->append(rt::Tween::to(targetOuter, 0.2, {{"scaleX", 2.1}, {"scaleY", 2.1}}));
        pulse->append(rt::Tween::to(targetOuter, 0.2, {{"scaleX", 1.8}, {"scaleY", 1.8}}));
        pulse->setRepeatCount(0);
        targetedTween->append(pulse);
    }
    start(targetedTween);
}

// Tweens are killed before the picture is disposed, so none goes on changing a removed object. The
// reference is cleared too, which lets the overlay or highlight be shown again.
void VGemPWK::drop(std::shared_ptr<rt::Image>& picture) {
    if (!picture)
        return;
    rt::Loop::current().juggler().killTweensOf(picture.get());
    picture->removeFromParent(true);
    picture.reset();
}

void VGemPWK::stopTargeted() {
    if (targetedTween) {
        targetedTween->kill();
        targetedTween.reset();
    }
    drop(targetInner);
    drop(targetOuter);
}

orvane::Promise<void> VGemPWK::beginDamagedByPowerType() {
    playTargeted();
    return beginDamagedByPower();
}

orvane::Promise<void> VGemPWK::beginDamagedByPowerFly() {
    playTargeted();
    return beginDamagedByPower();
}

std::shared_ptr<rt::Animatable> VGemPWK::playDieByPowerType() {
    const auto bomb = gem && gem->death ? gem->death->killedBy.lock() : nullptr;
    // What the death does at once happens as the ray starts.
    std::shared_ptr<rt::Animatable> die = playDie();
    // The index is 1 plus the draw times 5 cut to a whole number: a draw of 0.5 gives 1 + 2, hence
    // particle_3.
    auto texture =
        vcgem ? gridTexture("particle_" + std::to_string(1 + static_cast<int>(vcgem->viewRandom.next() * 5))) : nullptr;
    const match3::VGridLayers::LayerPtr foreground =
        vgrid && vgrid->vgridLayers ? vgrid->vgridLayers->layerForeground : nullptr;
    // Without a bomb, picture or layer the ordinary death is returned with no ray.
    if (!bomb || !texture || !foreground)
        return die;
    const double gx = toPixels(gem->x), gy = toPixels(gem->y);
    const double bx = toPixels(bomb->x), by = toPixels(bomb->y);
    auto particle = std::make_shared<rt::Image>(texture);
    particle->setBlendMode(rt::BlendMode::add);
    particle->setPivotX(0);
    particle->setPivotY(particle->height() / 2);
    particle->setPosition(bx, by);
    // The angle points from the gem back to the bomb. With the pivot on the left edge, the picture
    // starts at the bomb and, while sliding to the gem, stretches back towards where it came from.
    particle->setRotation(std::atan2(by - gy, bx - gx));
    foreground->addChild(particle);
    const double width = particle->getBounds(foreground.get()).width;
    const double length = std::hypot(bx - gx, by - gy);
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::to(particle, 0.2, {{"x", gx}, {"y", gy}, {"scaleX", width > 0 ? length / width : 1}}));
    line->append(rt::Tween::to(particle, 0.4, {{"scaleX", 0}, {"scaleY", 0}}));
    if (die)
        line->append(die);
    std::weak_ptr<rt::Image> weak = particle;
    line->onComplete = [weak] {
        if (auto shown = weak.lock())
            shown->removeFromParent(true);
    };
    return start(line);
}

std::shared_ptr<rt::Animatable> VGemPWK::playAppearFromBooster() {
    const auto by = gem && gem->spawn ? gem->spawn->spawnedBy.lock() : nullptr;
    // A booster that is gone or a gem without a cell leaves no flight to compute, so the ordinary
    // appearance plays.
    if (!by || !gem->cell)
        return playAppear();
    const double sx = by->x, sy = by->y;
    const double cx = gem->cell->gridX, cy = gem->cell->gridY;
    const double d = std::hypot(cx - sx, cy - sy);
    moveToForeground();
    // Marks the position as owned by the flight; the landing callback clears the flag and returns
    // the view to its usual layer.
    isTweeningPosition = true;
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    setScale(1);
    setAlpha(0);
    setPosition(toPixels(sx), toPixels(sy - 0.5));
    rt::TweenVars rise{{"scaleX", 1.5}, {"scaleY", 1.5}, {"alpha", 1}, {"x", toPixels(sx)}, {"y", toPixels(sy - 1)}};
    rise.ease(rt::ease::easeOutBack);
    rt::TweenVars land{{"scaleX", 1}, {"scaleY", 1}};
    // The path bends through a point beside the cell. From a booster at (2, 5) to a cell at (4, 3)
    // it is (4 + 0.5, 3 + 1 − 0.2) = (4.5, 3.8).
    land.path(
        "x", "y",
        {{toPixels(cx + 0.5 * signOf(cx - sx)), toPixels(cy - signOf(cy - sy) - 0.2)}, {toPixels(cx), toPixels(cy)}});
    land.ease(rt::ease::easeInOutSine);
    std::weak_ptr<rt::DisplayObject> weak = self;
    // The weak handle is tested before the raw this is used, as the view may be gone by then.
    land.onComplete([weak, this] {
        if (weak.expired())
            return;
        isTweeningPosition = false;
        moveToDefaultLayer();
    });
    auto line = std::make_shared<rt::Timeline>();
    line->append(rt::Tween::to(self, 0.4, rise), 0.5);
    // Flight time grows with distance: the 2.83 cells from (2, 5) to (4, 3) take about 0.38 s.
    line->append(rt::Tween::to(self, 0.1 + 0.1 * d, land), 1);
    return start(line);
}

void VGemPWK::explode(double force, const match3::Cell* at) {
    const match3::Cell* cell = at ? at : (gem ? gem->cell : nullptr);
    if (cell && crun && crun->cfall)
        crun->cfall->explode(const_cast<match3::Cell&>(*cell), force);
}

// The cell is settled now, not when the call fires, so a gem that leaves its cell in the meantime
// still pushes from where it stood.
std::shared_ptr<rt::Animatable> VGemPWK::explodeAfter(double force, double time, const match3::Cell* at) {
    const match3::Cell* cell = at ? at : (gem ? gem->cell : nullptr);
    match3::CGameRun* run = crun;
    auto call = std::make_shared<rt::DelayedCall>(
        [run, cell, force] {
            if (cell && run && run->cfall)
                run->cfall->explode(const_cast<match3::Cell&>(*cell), force);
        },
        time);
    return start(call);
}

std::shared_ptr<rt::Animatable> VGemPWK::playDie() {
    stopTargeted();
    return VGemMatch3::playDie();
}

std::shared_ptr<rt::Animatable> VGemPWK::playSurvive() {
    stopTargeted();
    return VGemMatch3::playSurvive();
}

// Returns null even when the highlight appears: its fade is started here on its own. Index 0 puts
// the picture behind the gem's other children.
std::shared_ptr<rt::Animatable> VGemPWK::playHighlighted() {
    if (highlight)
        return nullptr;
    auto texture = gridTexture("cell_highlight");
    if (!texture)
        return nullptr;
    highlight = std::make_shared<rt::Image>(texture);
    highlight->alignPivot();
    highlight->setScale(match3::VGrid::CELL_SIZE / 128);
    highlight->setAlpha(0);
    addChildAt(highlight, 0);
    start(rt::Tween::to(highlight, 0.3, {{"alpha", 1}}));
    return nullptr;
}

void VGemPWK::stopHighlighted() {
    drop(highlight);
}

void VGemPWK::cleanup() {
    stopTargeted();
    stopHighlighted();
    VGemMatch3::cleanup();
    image.reset();
}

} // namespace pwk
