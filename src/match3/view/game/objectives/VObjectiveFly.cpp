/*
 * Works out and plays the flight of an object from one place on the stage to another, and keeps
 * the tally of units in the air and landed. Subclasses call collectBegin at the start of a flight
 * and collectComplete from its completion handler, which then runs their updateCompletion. The
 * scale and duration fields are read while the timeline is built, so they have to be set before
 * playFly.
 */
#include "match3/view/game/objectives/VObjectiveFly.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/view/game/games/VGame.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <stdexcept>

namespace match3 {

namespace {

// Where the object stands, in stage coordinates.
rt::Point onStage(const rt::DisplayObject& object) {
    rt::Point at{object.x(), object.y()};
    return object.parent() ? object.parent()->localToGlobal(at) : at;
}

} // namespace

VObjectiveFly::VObjectiveFly(CGameRun& crun) : VObjective(crun) {}

// Units only move from flying to collected, so their sum is unchanged by a landing. Both are
// updated before updateCompletion reads them.
void VObjectiveFly::collectComplete(std::int32_t q) {
    flying -= q;
    collected += q;
    updateCompletion();
}

std::shared_ptr<rt::Timeline> VObjectiveFly::playFly(const std::shared_ptr<rt::DisplayObject>& target,
                                                     const rt::DisplayObject& from, const rt::DisplayObject& to) {
    auto* space = target->parent();
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    if (!space || !vgame)
        throw std::logic_error("VObjectiveFly.playFly: the target needs a parent and the run a game screen");
    const rt::Point centre{std::floor(vgame->w() / 2), std::floor(vgame->h() / 2)};
    // The three points are converted to the space of the target's parent, where its x and y are
    // set. They are taken once, so a flight doesn't follow an icon that moves later.
    pointFrom = space->globalToLocal(onStage(from));
    pointTo = space->globalToLocal(onStage(to));
    pointCenter = space->globalToLocal(vgame->localToGlobal(centre));
    const double dx = pointCenter.x - pointFrom.x;
    const double dy = pointCenter.y - pointFrom.y;
    target->setPosition(pointFrom.x, pointFrom.y);

    // Steps away from the centre by a fifth of the distance and waits by its square. From 100, 200
    // with the centre at 400, 600, dx is 300 and dy 400: the target moves to 40, 120 after a delay
    // of 250000 * 0.0000006 = 0.15.
    rt::TweenVars appear{{"scaleX", flyAppearScale},
                         {"scaleY", flyAppearScale},
                         {"x", pointFrom.x - 0.2 * dx},
                         {"y", pointFrom.y - 0.2 * dy}};
    appear.ease(rt::ease::easeOutCubic).delay((dx * dx + dy * dy) * 0.0000006);

    const double tx = pointTo.x - pointFrom.x;
    const double ty = pointTo.y - pointFrom.y;
    // Bends the path 50 towards the icon's side and 50 up; an icon straight above or below gives
    // no sideways bend.
    const double side = tx > 0 ? 1 : (tx < 0 ? -1 : 0);
    rt::TweenVars travel{{"scaleX", flyFinalScale}, {"scaleY", flyFinalScale}, {"rotation", 0}};
    travel.path("x", "y", {{pointFrom.x + 50 * side, pointFrom.y - 50}, pointTo});

    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(rt::Tween::to(target, flyAppearDuration, appear), flyDelay);
    // Appended, so it starts when the appearance ends. A distance of 500 takes 0.3 + 0.3 = 0.6.
    timeline->append(rt::Tween::to(target, 0.3 + 0.0006 * std::sqrt(tx * tx + ty * ty), travel));
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

} // namespace match3
