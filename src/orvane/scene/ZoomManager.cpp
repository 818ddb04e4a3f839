/*
 * Turns drags, pinches and wheel turns into changes of position, pivot and scale on one target
 * inside its parent. Input becomes a Move, clamp() fits it to the scale limits and the parent's
 * bounds, and goTo() writes it at once or starts a tween that lastTween_ remembers. The listeners
 * for input exist only while the target is on the stage. Centring works by putting the pivot on
 * the wanted point of the target and the position on the parent's centre. Both bounds are measured
 * when first needed and then kept, unless cacheBounds is off.
 */
#include "orvane/scene/ZoomManager.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Event.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {

// The defaults are copied when a manager is constructed, so changing one affects only managers
// made afterwards.
bool ZoomManager::defaultTouchable = true;
bool ZoomManager::defaultWheelEnabled = true;
double ZoomManager::defaultWheelFactor = 0.02;
double ZoomManager::defaultScaleMin = 0.5;
double ZoomManager::defaultScaleMax = 2;
double ZoomManager::defaultInertia = 1;
double ZoomManager::defaultInertiaDuration = 0.6;
bool ZoomManager::defaultElastic = false;
double ZoomManager::defaultElasticDuration = 0.2;
bool ZoomManager::defaultCacheBounds = true;
rt::EaseFn ZoomManager::defaultEase = rt::ease::easeOut;

namespace {

// Halves go toward positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

double mean(double a, double b) {
    return (a + b) / 2;
}

// An absent value passes; only a value that is set and is NaN fails.
bool isNumber(const std::optional<double>& v) {
    return !v || !std::isnan(*v);
}

} // namespace

ZoomManager::ZoomManager(std::shared_ptr<rt::DisplayObject> target)
    : touchable(defaultTouchable), wheelEnabled(defaultWheelEnabled), wheelFactor(defaultWheelFactor),
      ease(defaultEase), inertia(defaultInertia), inertiaDuration(defaultInertiaDuration), elastic(defaultElastic),
      elasticDuration(defaultElasticDuration), cacheBounds(defaultCacheBounds), scaleMin_(defaultScaleMin),
      scaleMax_(defaultScaleMax), configuredScaleMin_(defaultScaleMin) {
    setTarget(std::move(target));
}

// The listeners capture this, so they must leave the target before the manager goes.
ZoomManager::~ZoomManager() {
    setTarget(nullptr);
}

void ZoomManager::setup(const Value& data) {
    if (!data.is_object())
        throw std::logic_error("ZoomManager.setup: expected an object");
    const auto number = [](const Value& v, const std::string& key) {
        if (!v.is_number())
            throw std::logic_error("ZoomManager.setup: " + key + " must be a number");
        return v.get<double>();
    };
    const auto flag = [](const Value& v, const std::string& key) {
        if (!v.is_boolean())
            throw std::logic_error("ZoomManager.setup: " + key + " must be a Boolean");
        return v.get<bool>();
    };
    // Keys that match no branch are skipped. A value of the wrong type throws at its own key, and
    // the settings read before it stay applied.
    for (const auto& [key, v] : data.items()) {
        if (key == "touchable")
            touchable = flag(v, key);
        else if (key == "wheelEnabled")
            wheelEnabled = flag(v, key);
        else if (key == "wheelFactor")
            wheelFactor = number(v, key);
        else if (key == "scaleMin")
            setScaleMin(number(v, key));
        else if (key == "scaleMax")
            setScaleMax(number(v, key));
        else if (key == "inertia")
            inertia = number(v, key);
        else if (key == "inertiaDuration")
            inertiaDuration = number(v, key);
        else if (key == "elastic")
            elastic = flag(v, key);
        else if (key == "elasticDuration")
            elasticDuration = number(v, key);
        else if (key == "cacheBounds")
            cacheBounds = flag(v, key);
        else if (key == "ease") {
            const rt::EaseFn fn = v.is_string() ? rt::ease::byName(v.get<std::string>()) : nullptr;
            if (!fn)
                throw std::logic_error("ZoomManager.setup: unknown ease " + v.dump());
            ease = fn;
        }
    }
}

// Zero stands for "not subscribed", which attach() and detach() test, so the id is cleared through
// the reference in every case.
void ZoomManager::removeListener(rt::ListenerId& id) {
    if (id && target_)
        target_->removeEventListener(id);
    id = 0;
}

void ZoomManager::setTarget(std::shared_ptr<rt::DisplayObject> target) {
    // The order matters: detach() subscribes to ADDED_TO_STAGE, so that listener can be removed
    // only after it, and both steps need the old target still in target_.
    if (target_) {
        detach();
        removeListener(addedId_);
    }
    target_ = std::move(target);
    // The kept bounds describe the old target and its parent, so they are dropped and measured
    // again on demand.
    targetBounds_.reset();
    parentBounds_.reset();
    if (!target_)
        return;
    if (target_->stage())
        attach();
    else
        detach();
}

// Ends the wait for the stage and starts listening for input. Each id is tested first, so a
// repeated call does not subscribe twice.
void ZoomManager::attach() {
    removeListener(addedId_);
    if (!touchId_)
        touchId_ = target_->addEventListener(rt::Event::TOUCH, [this](rt::Event& e) {
            if (const auto* touch = dynamic_cast<const rt::TouchEvent*>(&e))
                onTouch(*touch);
        });
    if (!wheelId_)
        wheelId_ = target_->addEventListener(rt::NativeMouseEvent::MOUSE_WHEEL, [this](rt::Event& e) { onWheel(e); });
    if (!removedId_)
        removedId_ = target_->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event&) { detach(); });
}

// Swaps the input listeners for a single one that calls attach() when the target reaches the
// stage. Also used for a new target that is not on the stage yet.
void ZoomManager::detach() {
    removeListener(touchId_);
    removeListener(wheelId_);
    removeListener(removedId_);
    if (target_ && !addedId_)
        addedId_ = target_->addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { attach(); });
}

// The second copy is the floor that updateScaleMin() starts from, so a minimum it raised for one
// size can come down again for another.
void ZoomManager::setScaleMin(double value) {
    scaleMin_ = value;
    configuredScaleMin_ = value;
}

double ZoomManager::parentCenterX() {
    return parentBounds_ ? parentBounds_->x + parentBounds_->width / 2 : 0;
}

double ZoomManager::parentCenterY() {
    return parentBounds_ ? parentBounds_->y + parentBounds_->height / 2 : 0;
}

// The target's own x coordinate that now lies at the parent's centre, found by undoing position,
// scale and pivot. With the parent's centre at 400, x 300, scale 2 and pivot 50 it is (400 - 300)
// / 2 + 50 = 100.
double ZoomManager::centerX() {
    if (!target_)
        return 0;
    measureParent();
    return (parentCenterX() - target_->x()) / target_->scale() + target_->pivotX();
}

double ZoomManager::centerY() {
    if (!target_)
        return 0;
    measureParent();
    return (parentCenterY() - target_->y()) / target_->scaleY() + target_->pivotY();
}

void ZoomManager::updateTargetSize(std::optional<rt::Rectangle> bounds) {
    if (bounds)
        targetBounds_ = *bounds;
    else if (target_)
        targetBounds_ = target_->getBounds(target_.get());
}

void ZoomManager::updateParentSize(std::optional<rt::Rectangle> bounds) {
    if (bounds) {
        parentBounds_ = *bounds;
        return;
    }
    rt::DisplayObjectContainer* parent = target_ ? target_->parent() : nullptr;
    // Without a parent the bounds are empty but set, so the centre is 0 and code that dereferences
    // them still works.
    if (!parent) {
        parentBounds_ = rt::Rectangle{};
        return;
    }
    // The target itself must not count: it stands collapsed at the origin while measuring.
    const double x = target_->x(), y = target_->y(), sx = target_->scaleX(), sy = target_->scaleY();
    target_->setPosition(0, 0);
    target_->setScaleX(0);
    target_->setScaleY(0);
    parentBounds_ = parent->getBounds(parent);
    // Both scales are put back separately, so a target with unequal scales keeps them.
    target_->setPosition(x, y);
    target_->setScaleX(sx);
    target_->setScaleY(sy);
}

void ZoomManager::measureParent() {
    if (!parentBounds_ || !cacheBounds)
        updateParentSize();
}

// With the pivot on (x, y) and the position on the parent's centre, that point of the target shows
// in the middle at whatever scale is used.
ZoomManager::Move ZoomManager::centering(double x, double y) {
    measureParent();
    Move record;
    record.x = parentCenterX();
    record.y = parentCenterY();
    record.pivotX = x;
    record.pivotY = y;
    return record;
}

void ZoomManager::measure() {
    if (!targetBounds_ || !cacheBounds)
        updateTargetSize();
    measureParent();
}

// Raises the minimum scale until the target covers its parent on both axes. For a parent of 800 by
// 600, a target of 1000 by 400 and a configured minimum of 0.5, the ratios are 0.8 and 1.5, so the
// minimum becomes 1.5. An axis where the target has no size is left out, which avoids a division
// by zero.
void ZoomManager::updateScaleMin() {
    if (!target_)
        return;
    if (!targetBounds_)
        updateTargetSize();
    if (!parentBounds_)
        updateParentSize();
    double minimum = configuredScaleMin_;
    if (targetBounds_->width > 0)
        minimum = std::max(minimum, parentBounds_->width / targetBounds_->width);
    if (targetBounds_->height > 0)
        minimum = std::max(minimum, parentBounds_->height / targetBounds_->height);
    scaleMin_ = minimum;
    // A target now below the minimum is enlarged at once around the point it already shows in the
    // centre.
    if (scaleMin_ > target_->scale())
        centerAt(centerX(), centerY(), scaleMin_);
}

// Changes the record in place and returns it. The target itself is only read, apart from the brief
// collapse when the parent is measured.
ZoomManager::Move& ZoomManager::clamp(Move& record) {
    double s = target_->scale();
    double px = target_->pivotX(), py = target_->pivotY();

    // While the last tween runs, its end values fill the fields the record leaves open. The limits
    // are then worked out for where the target is heading, and the new move takes over the rest of
    // the old one. With a tween to scale 2 under way, a record holding only x and y is limited as
    // for scale 2.
    if (lastTween_ && !lastTween_->isComplete() && !lastTween_->isKilled()) {
        for (const auto& [name, value] : lastTween_->targetValues()) {
            std::optional<double>* slot = name == "x"        ? &record.x
                                          : name == "y"      ? &record.y
                                          : name == "pivotX" ? &record.pivotX
                                          : name == "pivotY" ? &record.pivotY
                                          : name == "scale"  ? &record.scale
                                                             : nullptr;
            if (slot && !*slot)
                *slot = value;
        }
    } else if (!record.x) {
        // A record with only a scale, as at the end of a pinch, gets the present position, so the
        // position too is corrected for the new scale.
        record.x = target_->x();
        record.y = target_->y();
    }

    // Scale and pivot are settled before the position, because the position limits below depend on
    // both.
    if (record.scale) {
        if (*record.scale < scaleMin_)
            record.scale = scaleMin_;
        else if (*record.scale > scaleMax_)
            record.scale = scaleMax_;
        s = *record.scale;
    }
    if (record.pivotX) {
        px = *record.pivotX;
        py = record.pivotY.value_or(py);
    }

    measure();
    const rt::Rectangle& P = *parentBounds_;
    const rt::Rectangle& B = *targetBounds_;
    // At its minimum x the target's right edge meets the parent's right edge, and at its maximum
    // the left edges meet. For a parent from 0 to 800, a target from 0 to 1000, pivot 500 and
    // scale 1, x may run from 800 - 500 = 300 to 0 + 500 = 500. Rounding up and down keeps both
    // limits whole and inside the exact range.
    double minX = std::ceil(P.right() - (B.right() - px) * s);
    const double maxX = std::floor(P.left() - (B.left() - px) * s);
    double minY = std::ceil(P.bottom() - (B.bottom() - py) * s);
    const double maxY = std::floor(P.top() - (B.top() - py) * s);
    if (minX > maxX)
        minX = maxX;
    // A target smaller than its parent has its minimum above its maximum. Here, as for x, the
    // maximum wins, which lines up the top or left edges: width 400 in 800 with pivot 0 and scale
    // 1 gives 400 and 0, so x becomes 0.
    if (minY > maxY)
        minY = maxY;
    if (record.x)
        record.x = *record.x < minX ? minX : *record.x > maxX ? maxX : *record.x;
    if (record.y)
        record.y = *record.y < minY ? minY : *record.y > maxY ? maxY : *record.y;
    return record;
}

// Clamps a copy and returns it only when that changed the values, so the result is where to spring
// back to and nothing means no spring is needed.
std::optional<ZoomManager::Move> ZoomManager::elasticTest(const Move& record) {
    Move clamped = record;
    clamp(clamped);
    if (clamped.sameValues(record))
        return std::nullopt;
    return clamped;
}

void ZoomManager::goTo(Move record) {
    if (!target_)
        return;
    const std::optional<double> duration = record.duration;
    record.duration.reset();
    // A single NaN drops the whole move, before running tweens are touched.
    for (const auto* v : {&record.x, &record.y, &record.pivotX, &record.pivotY, &record.scale, &record.delay})
        if (!isNumber(*v))
            return;
    // Position and pivot go to whole units; the scale keeps its fraction.
    for (auto* v : {&record.x, &record.y, &record.pivotX, &record.pivotY})
        if (*v)
            **v = roundHalfUp(**v);

    rt::TweenVars vars;
    std::vector<std::string> names;
    const auto put = [&](const char* name, const std::optional<double>& v) {
        if (v) {
            vars.set(name, *v);
            names.emplace_back(name);
        }
    };
    put("x", record.x);
    put("y", record.y);
    put("pivotX", record.pivotX);
    put("pivotY", record.pivotY);
    put("scale", record.scale);

    rt::Juggler& juggler = rt::Loop::current().juggler();
    // Only tweens of the properties about to be written are stopped, since they would go on
    // overwriting the new values. A move of x and y alone leaves a scale tween running.
    if (!names.empty())
        juggler.killTweensOf(target_.get(), names);
    lastTween_.reset();

    const double seconds = duration.value_or(0);
    // A delay needs a tween even when the duration is zero. Otherwise the values are written at
    // once and lastTween_ stays null.
    if (seconds != 0 || record.delay) {
        if (record.ease)
            vars.ease(record.ease);
        if (record.delay)
            vars.delay(*record.delay);
        lastTween_ = juggler.to(target_, seconds, vars);
    } else {
        rt::Tween::apply(target_, vars);
    }
}

// A scale, duration or delay of 0 counts as not given. The ease is set only along with a duration.
// The result is null without a target or when the move was applied at once.
std::shared_ptr<rt::Tween> ZoomManager::centerAt(double x, double y, std::optional<double> scale,
                                                 std::optional<double> duration, std::optional<double> delay) {
    if (!target_)
        return nullptr;
    Move record = centering(x, y);
    if (scale && *scale != 0)
        record.scale = scale;
    if (duration && *duration != 0) {
        record.duration = duration;
        record.ease = ease;
    }
    if (delay && *delay != 0)
        record.delay = delay;
    goTo(clamp(record));
    return lastTween_;
}

// Tries out what centerAt() would do without moving the target: the distance, in the target's own
// units, between the present centre and the one left after clamping. A request that the limits
// turn back to the present view gives 0.
double ZoomManager::distanceFromCenter(double x, double y, double scale) {
    if (!target_)
        return 0;
    Move record = centering(x, y);
    if (scale != 0)
        record.scale = scale;
    clamp(record);
    const double s = record.scale.value_or(target_->scale());
    const double cx = (parentCenterX() - *record.x) / s + *record.pivotX;
    const double cy = (parentCenterY() - record.y.value_or(target_->y())) / s + record.pivotY.value_or(0);
    return std::hypot(cx - centerX(), cy - centerY());
}

void ZoomManager::onTouch(const rt::TouchEvent& event) {
    if (!touchable || !target_)
        return;
    const std::vector<const rt::Touch*> touches = event.getTouches(target_.get());
    // A new finger starts a new gesture: nothing of the last one may carry into its end.
    if (std::any_of(touches.begin(), touches.end(),
                    [](const rt::Touch* t) { return t->phase() == rt::TouchPhase::began; })) {
        lastMovement_.reset();
        lastPinchFactor_ = std::numeric_limits<double>::quiet_NaN();
    }
    // Three or more touches move nothing, nor do two when either is only hovering.
    if (touches.size() == 1)
        oneFinger(event, *touches[0]);
    else if (touches.size() == 2 && touches[0]->phase() != rt::TouchPhase::hover &&
             touches[1]->phase() != rt::TouchPhase::hover)
        twoFingers(event, *touches[0], *touches[1]);
    // Stored after the handlers have run, because they compare the event's time with that of the
    // event before it.
    lastTimestamp_ = event.timestamp();
}

void ZoomManager::oneFinger(const rt::TouchEvent& event, const rt::Touch& touch) {
    if (touch.phase() == rt::TouchPhase::moved) {
        // Measured in the parent's space, the one in which the target's x and y are expressed.
        const rt::Point movement = touch.getMovement(target_->parent());
        lastMovement_ = movement;
        Move record;
        record.x = target_->x() + movement.x;
        record.y = target_->y() + movement.y;
        // In elastic mode the drag may pass the limits; the end of the gesture brings the target
        // back.
        if (!elastic)
            clamp(record);
        goTo(record);
    } else if (touch.phase() == rt::TouchPhase::ended) {
        Move record;
        record.ease = ease;
        record.x = target_->x();
        record.y = target_->y();
        if (elastic) {
            // Springing back replaces the glide, so the two never compete for the same position.
            if (auto back = elasticTest(record)) {
                back->duration = elasticDuration;
                goTo(*back);
                return;
            }
        }
        // The target glides on only if the previous touch event has the same timestamp as the
        // release, so a finger that rested before lifting leaves it still.
        if (inertia != 0 && lastMovement_ && event.timestamp() == lastTimestamp_) {
            // The last movement is stretched by inertia and duration: 8 units with inertia 1 and
            // duration 0.6 add 8 * 1 * 0.6 * 10 = 48. The clamp then stops the glide at the edge.
            record.duration = inertiaDuration;
            *record.x += lastMovement_->x * inertia * inertiaDuration * 10;
            *record.y += lastMovement_->y * inertia * inertiaDuration * 10;
            goTo(clamp(record));
        }
    }
}

void ZoomManager::twoFingers(const rt::TouchEvent& event, const rt::Touch& a, const rt::Touch& b) {
    const bool ended = a.phase() == rt::TouchPhase::ended || b.phase() == rt::TouchPhase::ended;
    if (ended) {
        Move record;
        record.ease = ease;
        record.scale = target_->scale();
        bool sprung = false;
        if (elastic) {
            if (auto back = elasticTest(record)) {
                back->duration = elasticDuration;
                goTo(*back);
                sprung = true;
            }
        }
        // The zoom runs on by a power of the last factor, so it continues in the same direction.
        // With inertia 1 and duration 0.6 the exponent is 2.4: a factor of 1.05 multiplies the
        // scale by about 1.12, and 0.95 by about 0.88.
        if (!sprung && inertia != 0 && !std::isnan(lastPinchFactor_) && event.timestamp() == lastTimestamp_) {
            *record.scale *= std::pow(lastPinchFactor_, inertia * inertiaDuration * 4);
            record.duration = inertiaDuration;
            goTo(clamp(record));
        }
        // NaN means that no pinch step is on record, so a further end event cannot zoom on again.
        lastPinchFactor_ = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (a.phase() != rt::TouchPhase::moved && b.phase() != rt::TouchPhase::moved)
        return;
    const rt::DisplayObject* parent = target_->parent();
    // A finger held still this round has not moved: its previous position is where it is.
    const auto previous = [](const rt::Touch& t, const rt::DisplayObject* space) {
        return t.phase() == rt::TouchPhase::moved ? t.getPreviousLocation(space) : t.getLocation(space);
    };
    const rt::Point A = a.getLocation(parent), B = b.getLocation(parent);
    const rt::Point A0 = previous(a, parent), B0 = previous(b, parent);
    // The earlier positions are also needed in the target's own space, and must be read before
    // goTo() changes its transform.
    const rt::Point a0 = previous(a, target_.get()), b0 = previous(b, target_.get());
    double factor = std::hypot(A.x - B.x, A.y - B.y) / std::hypot(A0.x - B0.x, A0.y - B0.y);
    // Fingers on one spot, now or before, give 0, infinity or NaN, which is taken as no change of
    // scale. Otherwise a distance growing from 200 to 220 gives 1.1.
    if (factor == 0 || !std::isfinite(factor))
        factor = 1;
    lastPinchFactor_ = factor;
    Move record;
    // The point of the target that was midway between the fingers becomes the pivot, and the
    // present midpoint in the parent becomes the position. The content therefore follows the
    // fingers while it scales around them.
    record.pivotX = mean(a0.x, b0.x);
    record.pivotY = mean(a0.y, b0.y);
    record.x = mean(A.x, B.x);
    record.y = mean(A.y, B.y);
    record.scale = target_->scale() * factor;
    if (!elastic)
        clamp(record);
    goTo(record);
}

void ZoomManager::onWheel(const rt::Event& event) {
    if (!wheelEnabled || !target_)
        return;
    // The native event may travel as the data of a display event, as OrvaneScene sends it, or be
    // the event itself.
    const auto* mouse = event.dataAs<rt::NativeMouseEvent>();
    if (!mouse)
        mouse = dynamic_cast<const rt::NativeMouseEvent*>(&event);
    if (!mouse)
        return;
    // A power makes equal turns in opposite directions cancel out. With a wheelFactor of 0.02, a
    // delta of 3 gives about 1.061 and -3 about 0.942.
    const double f = std::pow(1 + wheelFactor, mouse->delta());
    const double cx = centerX(), cy = centerY();
    const rt::Scene* scene = rt::Scene::current();
    // Without a current scene the mouse position is used as a stage position unchanged.
    const rt::Point stagePoint =
        scene ? scene->windowToStage(mouse->stageX(), mouse->stageY()) : rt::Point{mouse->stageX(), mouse->stageY()};
    const rt::Point p = target_->globalToLocal(stagePoint);
    // std::clamp needs its lower limit not to exceed the upper one, and updateScaleMin() can raise
    // the minimum past scaleMax_.
    const double scale = std::clamp(target_->scale() * f, scaleMin_, std::max(scaleMin_, scaleMax_));
    // The centre shifts toward the pointer when zooming in and away when zooming out, which keeps
    // the point under it nearly in place. With the centre at 100, the pointer at 200 and f 1.1,
    // the new centre is 110, and the pointer's distance goes from 100 to 90 * 1.1 = 99. A target
    // already at the scale limit does not shift.
    if (scale != target_->scale())
        centerAt(cx - (p.x - cx) * (1 - f), cy - (p.y - cy) * (1 - f), scale);
}

} // namespace orvane
