/*
 * Turns a fly power's death into one flight per target that is still alive. The gem's own skeleton
 * serves the first target, and extra skeletons, added as children, serve the others. Each flight
 * is a timeline of take-off, curved path and landing, using lengths cached when the first skeleton
 * was built. The flights run apart from the short wait handed back to the caller, so the view has
 * to outlive that wait and is removed only when its flights end. Targets, skeletons and the view
 * itself are held weakly in the callbacks, since they may go before a flight is over.
 */
#include "pwk/view/game/gems/VGemButterfly.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/utils/TweenUtils.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace pwk {

const std::vector<std::string>& VGemButterfly::TYPES_FLIGHT() {
    static const std::vector<std::string> kinds{"normal", "knife", "teapot"};
    return kinds;
}

// A carried line flies as "knife" either way but lands in one of two directions, hence one more
// kind here than in TYPES_FLIGHT.
const std::vector<std::string>& VGemButterfly::TYPES_LAND() {
    static const std::vector<std::string> kinds{"normal", "knife_h", "knife_v", "teapot"};
    return kinds;
}

// Without an extra power both casts give null and the plain pair results. A vertical line gives
// "knife" and "knife_v", a zone gives "teapot" twice.
std::pair<std::string, std::string> VGemButterfly::kindsOf(const match3::PropertyPowerFly& fly) {
    if (const auto* line = dynamic_cast<const match3::PropertyPowerLine*>(fly.extra.get()))
        return {"knife", line->isVertical() ? "knife_v" : "knife_h"};
    if (dynamic_cast<const match3::PropertyPowerZone*>(fly.extra.get()))
        return {"teapot", "teapot"};
    return {"normal", "normal"};
}

std::shared_ptr<rt::DisplayObject> VGemButterfly::createDisplay() {
    auto shown = createSkeletalDisplay("butterfly");
    // The tables are shared by all butterflies, so they are filled once, and only when a skeleton
    // is there to be measured.
    if (animation && TAKEOFF_DURATIONS.empty()) {
        for (const std::string& kind : TYPES_FLIGHT())
            TAKEOFF_DURATIONS[kind] = durationOf("start_" + kind);
        for (const std::string& kind : TYPES_LAND())
            LAND_DURATIONS[kind] = durationOf("end_" + kind);
    }
    return shown;
}

namespace {

// A kind that was not measured counts as 0 s, so the flight simply skips that phase; find also
// avoids adding an entry as operator[] would.
double lengthOf(const std::map<std::string, double>& table, const std::string& kind) {
    const auto found = table.find(kind);
    return found == table.end() ? 0 : found->second;
}

// Turns an offset in cells into pixels. The half cell size added here pairs with the 0.5 taken off
// in flight: a target 3 columns to the right gives 2.5 pitches plus half a cell.
double centreOf(double cells) {
    return cells * match3::VGrid::pitch() + match3::VGrid::CELL_SIZE / 2;
}

} // namespace

std::shared_ptr<rt::Animatable> VGemButterfly::playDieWithPowerFly() {
    auto fly = gem ? std::dynamic_pointer_cast<match3::PropertyPowerFly>(gem->power) : nullptr;
    moveToForeground();
    // Set before any flight starts, so that the grid does not move the view while its butterflies
    // travel relative to it.
    isTweeningPosition = true;
    explodeAfter(7, 0.2);
    std::vector<std::shared_ptr<match3::Gem>> targets;
    if (fly)
        for (const auto& weak : fly->targets)
            if (auto target = weak.lock())
                targets.push_back(std::move(target));
    if (targets.size() == 1 && animation) {
        removeAfterTween(start(flight(targets.front(), animation, false)));
    } else if (targets.size() > 1 && animation) {
        // Entry 0 is the gem's own skeleton and the rest are extras; cleanup relies on that order.
        butterflies = {animation};
        auto data = crun ? VCGemPWK::gridSkeletalOf(*crun, "butterfly") : nullptr;
        for (std::size_t i = 1; i < targets.size(); ++i)
            if (auto more = createAnimationFrom(data)) {
                addChild(more);
                butterflies.push_back(std::move(more));
            }
        auto all = std::make_shared<rt::Timeline>();
        // Bounded by the butterflies, not the targets: an extra that could not be created is not
        // in the list, so both indexes stay in range.
        for (std::size_t i = 0; i < butterflies.size(); ++i)
            all->insert(flight(targets[i], butterflies[i], i > 0), 0);
        removeAfterTween(start(all));
    }
    // The plain length is used whatever kind flies, and this wait does not include the flights.
    return start(orvane::TweenUtils::wait(lengthOf(TAKEOFF_DURATIONS, "normal")));
}

// Needs gem and vcgem to be set. Times count from the timeline's start: with a take-off of 0.5 s,
// a distance of 5 and a landing of 0.4 s, the path runs from 0.5 to 1.6 s, the target is let go at
// 1.8 s and the timeline ends at 2 s.
std::shared_ptr<rt::Timeline> VGemButterfly::flight(const std::shared_ptr<match3::Gem>& target,
                                                    const std::shared_ptr<orvane::SkeletalAnimation>& a,
                                                    bool secondary) {
    cancelIdle();
    // An extra butterfly stays hidden through the take-off, which only the first one plays, and
    // appears when its path begins.
    a->setVisible(!secondary);
    a->setEnabled(true);
    auto fly = std::dynamic_pointer_cast<match3::PropertyPowerFly>(gem->power);
    const auto [flightKind, landKind] = fly ? kindsOf(*fly) : std::pair<std::string, std::string>{"normal", "normal"};
    if (!secondary)
        a->play("start_" + flightKind);
    const double takeoff = lengthOf(TAKEOFF_DURATIONS, flightKind);
    const double landing = lengthOf(LAND_DURATIONS, landKind);
    const double d = gem->distance(*target);
    const double time = 0.7 + 0.08 * d;
    // In cells from the fly gem's cell; the middle point lies toward the board's centre.
    const double dx = target->x - gem->x - 0.5, dy = target->y - gem->y - 0.5;
    const match3::Cell* central = grid ? grid->centralCell() : nullptr;
    // Angle from the target to the central cell, or 0 without one. The middle point lies 0.3 of
    // the distance along it from the target, so 1.5 cells for a distance of 5.
    const double theta = central ? std::atan2(central->gridY - target->y, central->gridX - target->x) : 0;
    const double sx = -1.5 + 3 * vcgem->viewRandom.next();
    const double sy = 0.5 + vcgem->viewRandom.next();
    rt::TweenVars vars;
    vars.path("x", "y",
              {{centreOf(sx), centreOf(sy)},
               {centreOf(dx + 0.3 * d * std::cos(theta)), centreOf(dy + 0.3 * d * std::sin(theta))},
               {centreOf(dx), centreOf(dy)}});
    vars.ease(rt::ease::easeInOutSine);
    std::weak_ptr<orvane::SkeletalAnimation> weakA = a;
    const std::string flyName = "fly_" + flightKind;
    vars.onStart([weakA, flyName] {
        if (auto shown = weakA.lock()) {
            shown->setVisible(true);
            shown->play(flyName, true);
        }
    });
    const std::string endName = "end_" + landKind;
    const bool teapot = landKind == "teapot";
    std::weak_ptr<match3::Gem> weakTarget = target;
    // Read now, because by the time of landing the target may have left its cell; the teapot's
    // blast still goes to the cell it held at launch.
    const match3::Cell* targetCell = target->cell;
    vars.onComplete([weakA, endName, teapot, targetCell, this, weakSelf = weak_from_this()] {
        if (auto shown = weakA.lock())
            shown->play(endName);
        if (teapot && !weakSelf.expired())
            explodeAfter(10, 0.3, targetCell);
    });
    auto line = std::make_shared<rt::Timeline>();
    line->insert(rt::Tween::to(a, time, vars), takeoff);
    match3::VCGem* maker = vcgem;
    // Held strongly, so the power is still there for releaseVictim even if the gem has dropped it
    // by then.
    std::shared_ptr<match3::PropertyPower> power = gem->power;
    line->call(
        [maker, weakTarget, power] {
            // A target whose view has left the board is not let go from here.
            if (const auto t = weakTarget.lock(); t && maker && power)
                if (maker->findVGemOnGrid(*t))
                    maker->releaseVictim(*t, *power);
        },
        takeoff + time + landing / 2);
    // The release above falls half way through the landing, so this empty step stretches the
    // timeline to the landing's end and keeps the view from being removed too early.
    line->insert(orvane::TweenUtils::wait(0), takeoff + time + landing);
    return line;
}

void VGemButterfly::cleanup() {
    // Starts at 1 because entry 0 is the gem's own skeleton, which is left to the base class.
    for (std::size_t i = 1; i < butterflies.size(); ++i)
        if (butterflies[i]) {
            butterflies[i]->setEnabled(false);
            butterflies[i]->removeFromParent(true);
        }
    butterflies.clear();
    VGemPWKSkeletal::cleanup();
}

} // namespace pwk
