/*
 * Sizes, places and animates a bubble with an arrow beside a target. Content drives the size
 * through resizeAuto, or the size drives the content through setW and setH, depending on
 * autoResize. position works out the side, the bubble's corner and the arrow's place from settings
 * and target, and records the side in placement_, which the slide of show and hide then reads.
 * Following is a frame listener that calls position again, and tween_ holds the latest animation
 * so that the next one can end it.
 */
#include "orvane/scene/controls/Callout.h"

#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/display/FrameListener.h"
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.scene.controls.Callout"));
    return instance;
}

// All centring shares this one halving, so the half width subtracted from the bubble's corner is
// the same number the arrow's base adds back.
double half(double v) {
    return Spacing::integerHalf(v);
}

constexpr double kSlide = 50;

} // namespace

// Stays hidden until the animation of show sets visible; onFrame does nothing until then.
Callout::Callout() {
    setVisible(false);
}

// Defined here because the header only forward-declares FrameListener, and unique_ptr needs the
// complete type to delete it.
Callout::~Callout() = default;

void Callout::addBackground(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!d)
        return;
    // Not sized here; setW and setH stretch it.
    background_ = d;
    addChild(d);
}

void Callout::addArrow(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!d)
        return;
    arrow_ = d;
    // With the pivot at the middle of its base, the arrow can be turned to any side without its
    // base leaving the bubble's edge.
    d->alignPivot("center", "top");
    addChild(d);
    // Measured once, so a later change of the arrow's size is not noticed. Fractions are cut, 12.7
    // to 12, and the floor of 0 keeps the cast to unsigned defined.
    arrowHeight_ = static_cast<std::uint32_t>(std::max(0.0, std::trunc(d->height())));
}

void Callout::addLabel(const std::shared_ptr<Text>& t) {
    if (!t)
        return;
    label_ = t;
    // The label doubles as the content that resizeAuto measures. A later addContent takes over
    // that role, while text and setText keep using the label.
    content_ = t;
    addChild(t);
}

void Callout::addContent(const std::shared_ptr<rt::DisplayObject>& d) {
    if (!d)
        return;
    content_ = d;
    addChild(d);
}

std::string Callout::text() const {
    return label_ ? label_->text() : std::string();
}

void Callout::setText(std::string value) {
    if (!label_ || value == label_->text())
        return;
    label_->setText(std::move(value));
    if (autoResize && (label_->autoSizeH() || label_->autoSizeV()))
        resizeAuto();
}

// Null clears the target. The weak pointer keeps the callout from prolonging the target's life.
void Callout::setTarget(const std::shared_ptr<rt::DisplayObject>& t) {
    if (t)
        target_ = std::weak_ptr<rt::DisplayObject>(t);
    else
        target_ = std::monostate{};
}

void Callout::setTarget(const rt::Point& p) {
    target_ = p;
}

void Callout::clearTarget() {
    target_ = std::monostate{};
}

// An expired object counts as no target; position relies on this before it locks the pointer.
bool Callout::hasTarget() const {
    if (std::holds_alternative<rt::Point>(target_))
        return true;
    if (const auto* weak = std::get_if<std::weak_ptr<rt::DisplayObject>>(&target_))
        return !weak->expired();
    return false;
}

void Callout::setFollow(bool on) {
    if (!on) {
        if (frameListener_) {
            frameListener_->dispose();
            frameListener_.reset();
        }
        return;
    }
    if (frameListener_)
        return;
    // shared_from_this requires the callout to be owned by a shared_ptr already, so following
    // cannot be turned on in a constructor.
    frameListener_ = std::make_unique<FrameListener>(shared_from_this(), [this] { onFrame(); });
}

void Callout::onFrame() {
    if (!visible() || !parent())
        return;
    try {
        position();
    } catch (const std::exception&) {
        // The callout keeps its last place.
    }
}

// Needs settings to be set. A width of 200 with padding 20 leaves 160.
double Callout::innerW() const {
    return w() - 2 * settings->padding;
}

double Callout::innerH() const {
    return h() - 2 * settings->padding;
}

// For an object target the corner starts in the space of the target's parent, is clamped in root
// space and ends in the space of the callout's parent. The arrow's base stays in the callout's own
// space throughout.
void Callout::position() {
    if (!hasTarget() || !parent() || !settings)
        return;
    rt::Scene* scene = rt::Scene::current();
    // A display without a root object measures from its stage.
    std::shared_ptr<rt::DisplayObject> root = scene ? scene->root() : nullptr;
    if (!root && scene)
        root = scene->stage();
    if (!root)
        return;

    std::shared_ptr<rt::DisplayObject> target;
    const rt::Point* point = std::get_if<rt::Point>(&target_);
    if (!point) {
        target = std::get<std::weak_ptr<rt::DisplayObject>>(target_).lock();
        // Taken as no target: positioning from the resize signal must not fail.
        if (!target->parent() || !target->stage()) {
            // Warned once per callout, since following would otherwise log on every frame.
            if (!warnedDetached_)
                log().warn("position: the target has no parent or is off the stage");
            warnedDetached_ = true;
            return;
        }
    }

    const CalloutSettings& s = *settings;
    const rt::Rectangle targetBounds = point ? rt::Rectangle{point->x, point->y, 0, 0} : target->getBounds(root.get());
    const rt::Rectangle ownBounds = getBounds(root.get());

    // Automatic choice is between above and below only. With margin 10 and an own height of 80, a
    // target top at 60 gives -20, which is under 10, so "s"; a top at 200 gives 120, so "n".
    std::string side = s.placement;
    if (side != "n" && side != "s" && side != "e" && side != "w")
        side = targetBounds.y - ownBounds.height < s.margin ? "s" : "n";

    double left = 0, top = 0, tw = 0, th = 0;
    if (point) {
        left = point->x;
        top = point->y;
    } else {
        left = target->x() - target->pivotX();
        top = target->y() - target->pivotY();
        tw = Container::getWidth(*target);
        th = Container::getHeight(*target);
    }
    const double cw = w(), ch = h();
    const double ah = arrowHeight_;
    rt::Point corner, base;
    // Example for "n": target at 100, 300 and 80 wide, bubble 200 by 60, arrow 12 high, no
    // arrowOffset. The corner is 40, 228 and the base 100, 60, so the tip lands at 228 + 60 + 12 =
    // 300, the target's top edge.
    double rotation = 0;
    if (side == "n") {
        corner = {left + half(tw) - half(cw), top - (ch + ah + s.arrowOffset)};
        base = {half(cw), ch + s.arrowOffset};
    } else if (side == "s") {
        corner = {left + half(tw) - half(cw), top + th + ah + s.arrowOffset};
        base = {half(cw), -s.arrowOffset};
        // The arrow is drawn pointing down, so half a turn makes it point up at the target.
        rotation = std::numbers::pi;
    } else if (side == "e") {
        // "e" names the bubble's edge that carries the arrow: the bubble itself lies to the left
        // of the target. "w" is the mirror case.
        corner = {left - (cw + ah + s.arrowOffset), top + half(th) - half(ch)};
        base = {cw + s.arrowOffset, half(ch)};
        rotation = -std::numbers::pi / 2;
    } else {
        corner = {left + tw + ah + s.arrowOffset, top + half(th) - half(ch)};
        base = {-s.arrowOffset, half(ch)};
        rotation = -3 * std::numbers::pi / 2;
    }

    if (!point)
        corner = root->globalToLocal(target->parent()->localToGlobal(corner));
    // The viewport is divided by the root's scale to compare in root units: 1920 at scale 2 gives
    // 960.
    const double screenW = std::trunc(scene->viewPort().width / root->scaleX());
    const double screenH = std::trunc(scene->viewPort().height / root->scaleY());

    // Clamp along the edge that carries the arrow, moving the arrow back onto the anchor.
    const auto clamp = [&](double& at, double& arrowAt, double screen, double size) {
        const double bound = screen - size - s.margin;
        // With margin 10, a corner at -30 and the arrow at 100, the corner moves to 10 and the
        // arrow to 60, so the arrow stays at 70 on the screen.
        if (at < s.margin) {
            arrowAt += at - s.margin;
            at = s.margin;
        } else if (at > bound) {
            arrowAt += at - bound;
            at = bound;
        }
        // Near a bubble's corner the padding wins over the anchor, and the arrow may then stop
        // short of the target's middle.
        arrowAt = std::max(s.arrowPadding, std::min(arrowAt, size - s.arrowPadding));
    };
    // Only this axis is clamped; a shift along the other would pull the bubble away from the
    // target or over it.
    if (side == "n" || side == "s")
        clamp(corner.x, base.x, screenW, cw);
    else
        clamp(corner.y, base.y, screenH, ch);

    if (!point)
        corner = parent()->globalToLocal(root->localToGlobal(corner));
    // Kept so that a later hide slides along the same axis.
    placement_ = side;
    setPosition(corner.x + s.offsetX, corner.y + s.offsetY);
    if (arrow_) {
        arrow_->setPosition(base.x, base.y);
        arrow_->setRotation(rotation);
    }
}

// Content of 130 by 24 with padding 20 gives 170 by 64, unless minWidth or minHeight asks for
// more.
void Callout::resizeAuto() {
    if (!content_ || !settings)
        return;
    const CalloutSettings& s = *settings;
    const double cw = std::trunc(Container::getWidth(*content_));
    const double ch = std::trunc(Container::getHeight(*content_));
    const double width = std::trunc(std::max(s.minWidth, cw + 2 * s.padding));
    const double height = std::trunc(std::max(s.minHeight, ch + 2 * s.padding));
    if (width != w() || height != h())
        resize(width, height);
    // While following, the frame listener does this.
    if (hasTarget() && !follow())
        position();
}

void Callout::setW(double value) {
    Container::setW(value);
    if (background_)
        background_->setWidth(w());
    if (!content_ || !settings)
        return;
    // With autoResize the content decides the size, so it is only centred, not stretched.
    if (!autoResize)
        Container::setWidth(*content_, innerW());
    const double p = settings->padding;
    // For width 200, padding 20 and content 130 wide, 30 are left over; half of that puts the
    // content at 35.
    content_->setX(p + half(w() - 2 * p - std::trunc(Container::getWidth(*content_))));
}

void Callout::setH(double value) {
    Container::setH(value);
    if (background_)
        background_->setHeight(h());
    if (!content_ || !settings)
        return;
    if (!autoResize)
        Container::setHeight(*content_, innerH());
    const double p = settings->padding;
    content_->setY(p + half(h() - 2 * p - std::trunc(Container::getHeight(*content_))));
}

// Other negative values, and -1 without settings, become 0.
double Callout::duration(double requested) const {
    return requested == -1 && settings ? settings->animationDuration : std::max(0.0, requested);
}

// Runs before a new animation is built, so that two of them do not drive alpha and pivot at once.
void Callout::stop() {
    if (tween_ && !tween_->isComplete())
        tween_->finish();
}

std::pair<double, double> Callout::slideOffset() const {
    // The bubble slides in from, and out towards, its arrow's side.
    if (placement_ == "e")
        return {kSlide, 0};
    if (placement_ == "w")
        return {-kSlide, 0};
    if (placement_ == "n")
        return {0, kSlide};
    if (placement_ == "s")
        return {0, -kSlide};
    // Not positioned yet: the animation is a plain fade.
    return {0, 0};
}

std::shared_ptr<rt::Timeline> Callout::showAnimation(double animationDuration) {
    // Must come before slideOffset, which reads the side chosen here.
    position();
    const auto self = std::static_pointer_cast<Callout>(shared_from_this());
    const auto [px, py] = slideOffset();
    auto timeline = std::make_shared<rt::Timeline>();
    // The slide moves the pivot rather than x and y, so position can go on placing the callout
    // during the animation. As a larger pivot draws it further up or left, "n" starts 50 above its
    // resting place.
    timeline->append(rt::Tween::set(self, rt::TweenVars{{"alpha", 0}, {"visible", 1}, {"pivotX", px}, {"pivotY", py}}));
    timeline->append(
        rt::Tween::to(self, duration(animationDuration),
                      rt::TweenVars{{"alpha", 1}, {"pivotX", 0}, {"pivotY", 0}}.ease(rt::ease::easeOutCubic)));
    return timeline;
}

std::shared_ptr<rt::Timeline> Callout::hideAnimation(double animationDuration) {
    const auto self = std::static_pointer_cast<Callout>(shared_from_this());
    const auto [px, py] = slideOffset();
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->append(
        rt::Tween::to(self, duration(animationDuration),
                      rt::TweenVars{{"alpha", 0}, {"pivotX", px}, {"pivotY", py}}.ease(rt::ease::easeInCubic)));
    // Resetting the pivot after hiding leaves the callout at its true place for the next
    // positioning.
    timeline->append(rt::Tween::set(self, rt::TweenVars{{"visible", 0}, {"pivotX", 0}, {"pivotY", 0}}));
    return timeline;
}

std::shared_ptr<rt::Animatable> Callout::show(double animationDuration) {
    stop();
    auto timeline = showAnimation(animationDuration);
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    // Size and place are worked out again when the timeline starts, as content or target may have
    // changed since the call. The lambda holds a raw this, hence the check of weak first.
    timeline->onStart = [this, weak] {
        if (weak.expired())
            return;
        if (autoResize)
            resizeAuto();
        else
            position();
    };
    tween_ = timeline;
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

std::shared_ptr<rt::Animatable> Callout::hide(double animationDuration) {
    stop();
    auto timeline = hideAnimation(animationDuration);
    if (follow()) {
        std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
        // Following ends only after the fade, so the bubble keeps tracking its target while it
        // disappears.
        timeline->onComplete = [this, weak] {
            if (!weak.expired())
                setFollow(false);
        };
    }
    tween_ = timeline;
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

void Callout::dispose() {
    // Stopped first, so that no frame positions a disposed callout.
    setFollow(false);
    Container::dispose();
}

// Starts from a copy of the container's table. "text" goes through setText, so it has no effect
// before a label is added and may resize the callout.
const SetterTable<Callout>& Callout::setters() {
    static const SetterTable<Callout> table = [] {
        SetterTable<Callout> t(Container::setters());
        t.field("autoResize", &Callout::autoResize)
            .add("settings", [](Callout& c, const Value& v) { c.settings = recordWithFields(c.settings, v); })
            .writer("text", &Callout::setText)
            .writer("follow", &Callout::setFollow);
        return t;
    }();
    return table;
}

bool Callout::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
