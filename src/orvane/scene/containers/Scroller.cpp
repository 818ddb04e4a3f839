/*
 * Moves a content container inside a masked viewport by finger, wheel, bar or animation, and keeps
 * viewport_ at the negated content position. Finger and wheel input goes through inputScrollBy;
 * programmed moves, the spring back and the throw go through scrollTo, which replaces the one
 * scroll tween. Both paths end in updateViewport, where the position is rounded and the bars
 * follow. While a finger is down, frames save speed samples, from which onUp may start a throw.
 * After a size change update must lay the bars out before updateViewport places them.
 */
#include "orvane/scene/containers/Scroller.h"

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane {

namespace {

constexpr double kBarOpacity = 0.7;

// A tween of the alpha of both bars; they are held weakly, so a fade outliving them does nothing.
std::shared_ptr<rt::Tween> fadeBars(const std::shared_ptr<rt::DisplayObject>& a,
                                    const std::shared_ptr<rt::DisplayObject>& b, double to, double time, double delay) {
    auto fade = std::make_shared<rt::Tween>(a.get(), time, rt::ease::linear);
    for (const auto& bar : {a, b}) {
        std::weak_ptr<rt::DisplayObject> weak = bar;
        fade->animate(
            [weak] {
                auto o = weak.lock();
                return o ? o->alpha() : 0.0;
            },
            [weak](double v) {
                if (auto o = weak.lock())
                    o->setAlpha(v);
            },
            to);
    }
    fade->setDelay(delay);
    // Handed to the juggler paused, so nothing fades until restartFades or the end of a throw
    // starts it.
    fade->pause();
    rt::Loop::current().juggler().add(fade);
    return fade;
}

} // namespace

Scroller::Scroller() {
    // Container::addChild is named so that these become children of the scroller itself;
    // removeChild and removeChildren below act on content_ instead.
    content_ = Container::addChild(std::make_shared<Container>());
    vbar_ = Container::addChild(createScrollbar());
    hbar_ = Container::addChild(createScrollbar());
    hbar_->setRotation(-std::numbers::pi / 2);
    vbar_->setAlpha(0);
    hbar_->setAlpha(0);
    vbar_->setVisible(false);
    hbar_->setVisible(false);
    scrollbarsShowAnimation = fadeBars(vbar_, hbar_, kBarOpacity, 0.2, 0);
    scrollbarsHideAnimation = fadeBars(vbar_, hbar_, 0, 0.5, 1);
    mask_ = std::make_shared<rt::Quad>(1, 1);
    mask_->readjustSize(0, 0);
    setMask(mask_);

    touch_.down = [this] { onDown(); };
    touch_.move = [this] { onMove(); };
    touch_.up = [this] { onUp(); };
    touch_.click = [this] { onTap(); };
    frame_.frame = [this] { saveSpeed(); };
    // The touch listener needs the owning pointer, which exists once the scroller is placed.
    addEventListener(rt::Event::ADDED, [this](rt::Event&) { bindTouches(); });
    addEventListener(rt::NativeMouseEvent::MOUSE_WHEEL, [this](rt::Event& e) {
        if (const auto* native = e.dataAs<rt::NativeMouseEvent>())
            onMouseWheel(native->delta());
    });
}

Scroller::~Scroller() {
    for (const auto& a : {scrollbarsShowAnimation, scrollbarsHideAnimation})
        if (a)
            a->kill();
    // The scroll tween's onUpdate captures this, and the juggler can hold the tween longer than
    // the scroller lives, so it must be killed here.
    if (tween_)
        tween_->kill();
}

void Scroller::bindTouches() {
    if (touch_.target())
        return;
    if (auto self = weak_from_this().lock())
        touch_.listen(self);
}

void Scroller::dispose() {
    stopScroll();
    for (const auto& a : {scrollbarsShowAnimation, scrollbarsHideAnimation})
        if (a)
            a->kill();
    touch_.dispose();
    frame_.dispose();
    Container::dispose();
}

void Scroller::setVisibleFilter(bool value) {
    visibleFilter_ = value;
    // Once the filter is off nothing here updates visibility any more, so children it had hidden
    // are shown now. Switching it on acts at the next updateViewport.
    if (!value)
        for (const auto& child : content_->children())
            child->setVisible(true);
}

// Cuts the target to whole points, clamps it to the bounds and replaces a running scroll, so
// callers may aim outside the content. A null ease means easeOut.
std::shared_ptr<rt::Tween> Scroller::scrollTo(double x, double y, double duration, rt::EaseFn ease) {
    stopScroll();
    const double tx = inBoundsX(std::trunc(x));
    const double ty = inBoundsY(std::trunc(y));
    auto tween = std::make_shared<rt::Tween>(content_.get(), std::max(0.0, duration), ease ? ease : rt::ease::easeOut);
    std::weak_ptr<Container> weak = content_;
    // Named, so that a list whose bounds change while it runs can re-aim it.
    tween->animate(rt::TweenProperty::of(
                       "x",
                       [weak] {
                           auto c = weak.lock();
                           return c ? c->x() : 0.0;
                       },
                       [weak](double v) {
                           if (auto c = weak.lock())
                               c->setX(v);
                       }),
                   tx);
    tween->animate(rt::TweenProperty::of(
                       "y",
                       [weak] {
                           auto c = weak.lock();
                           return c ? c->y() : 0.0;
                       },
                       [weak](double v) {
                           if (auto c = weak.lock())
                               c->setY(v);
                       }),
                   ty);
    tween_ = tween;
    // onUpdate is not attached yet at this point, so an immediate jump updates the viewport by
    // hand, and its tween never enters the juggler.
    if (duration <= 0) {
        tween->finish();
        updateOnScroll();
        return tween;
    }
    tween->onUpdate = [this] { updateOnScroll(); };
    rt::Loop::current().juggler().add(tween);
    return tween;
}

void Scroller::stopScroll() {
    if (tween_)
        tween_->kill();
}

std::shared_ptr<rt::Tween> Scroller::scrollBy(double dx, double dy, double duration, rt::EaseFn ease) {
    return scrollTo(content_->x() + dx, content_->y() + dy, duration, ease);
}

std::shared_ptr<rt::Tween> Scroller::centerTo(double x, double y, double duration, rt::EaseFn ease) {
    const auto halfW = static_cast<std::int32_t>(w()) >> 1;
    const auto halfH = static_cast<std::int32_t>(h()) >> 1;
    // The content moves against the point: with a width of 300, x 500 gives -350, which shows the
    // point at 150.
    return scrollTo(-x + halfW, -y + halfH, duration, ease);
}

std::shared_ptr<rt::Tween> Scroller::scrollToChild(const rt::DisplayObject& child, double duration, rt::EaseFn ease) {
    if (!content_->contains(&child))
        return nullptr;
    const rt::Point p = child.getTransformationMatrix(content_.get()).transform(0, 0);
    return scrollTo(-std::round(p.x), -std::round(p.y), duration, ease);
}

std::shared_ptr<rt::Tween> Scroller::centerToChild(const rt::DisplayObject& child, double duration, rt::EaseFn ease) {
    if (!content_->contains(&child))
        return nullptr;
    const rt::Point p = child.getTransformationMatrix(content_.get()).transform(0, 0);
    double cw = 0, ch = 0;
    if (const auto* c = dynamic_cast<const Container*>(&child)) {
        cw = c->w();
        ch = c->h();
    } else {
        const rt::Rectangle b = child.getBounds(content_.get());
        cw = b.width;
        ch = b.height;
    }
    return centerTo(std::round(p.x) + (static_cast<std::int32_t>(cw) >> 1),
                    std::round(p.y) + (static_cast<std::int32_t>(ch) >> 1), duration, ease);
}

void Scroller::update() {
    stopScroll();
    viewport_.width = w();
    viewport_.height = h();
    updateScrollbars();
    updateViewport();
}

void Scroller::setW(double value) {
    Container::setW(value);
    mask_->readjustSize(w(), h());
    update();
}

void Scroller::setH(double value) {
    Container::setH(value);
    mask_->readjustSize(w(), h());
    update();
}

std::shared_ptr<rt::DisplayObject> Scroller::removeChild(const rt::DisplayObject* child, bool dispose) {
    return content_->removeChild(child, dispose);
}

void Scroller::removeChildren(int begin, int end, bool dispose) {
    content_->removeChildren(begin, end, dispose);
}

rt::DisplayObject* Scroller::hitTest(const rt::Point& local) {
    if (rt::DisplayObject* hit = Container::hitTest(local))
        return hit;
    // Empty places inside the rectangle hit the scroller itself, so a drag can start between
    // children.
    if (!visible() || !touchable())
        return nullptr;
    return rt::Rectangle{0, 0, w(), h()}.contains(local) ? this : nullptr;
}

double Scroller::inBoundsXImpl(double v) const {
    // With width 300, content 1000 and paddings of 10 and 20 the range is -720 to 10. Content of
    // 100 makes the low end 10 as well, which pins it to the leading edge and keeps clamp's bounds
    // in order.
    const double low = std::min<double>(paddingL, w() - contentW() - paddingR);
    return std::clamp(v, low, static_cast<double>(paddingL));
}

double Scroller::inBoundsYImpl(double v) const {
    const double low = std::min<double>(paddingT, h() - contentH() - paddingB);
    return std::clamp(v, low, static_cast<double>(paddingT));
}

void Scroller::onDown() {
    stopScroll();
    clearSpeed();
    if (auto self = weak_from_this().lock())
        frame_.listen(self);
}

void Scroller::onMove() {
    const rt::Point& start = touch_.startPoint();
    const rt::Point& finger = touch_.stopPoint();
    double dx = 0, dy = 0;
    // The start point decides, so a gesture begun on a bar stays with it when the finger wanders
    // off. The horizontal bar is asked first and takes the corner.
    if (hbarLaidOut_ && start.y >= h() - kBarThickness) {
        const double length = hbar_->width();
        const double target = inBoundsX((w() - contentFullW()) * (finger.x - length / 2) / (w() - length) + paddingL);
        dx = target - content_->x();
    } else if (vbarLaidOut_ && start.x >= w() - kBarThickness) {
        const double length = vbar_->height();
        // The bar's centre goes to the finger: with height 400, full content 1600, a bar of 100
        // and no padding, a finger at 200 gives (400 - 1600) * 150 / 300 = -600, half the travel.
        const double target = inBoundsY((h() - contentFullH()) * (finger.y - length / 2) / (h() - length) + paddingT);
        dy = target - content_->y();
    } else if (touch_.isDragging()) {
        // Movement before the drag threshold is never applied.
        dx = scrollingX ? touch_.movement().x : 0;
        dy = scrollingY ? touch_.movement().y : 0;
    }
    if (dx != 0 || dy != 0)
        inputScrollBy(dx, dy);
}

void Scroller::onUp() {
    frame_.listen(nullptr);
    const double x = content_->x(), y = content_->y();
    // Inside the bounds a drag may end in a throw; outside, even a release without a drag springs
    // back, since onDown may have stopped an unfinished return.
    if (x == inBoundsX(x) && y == inBoundsY(y)) {
        if (touch_.isDragging())
            animateInertia();
    } else {
        animateElastic();
    }
}

void Scroller::onMouseWheel(double delta) {
    if (!scrollingY)
        return;
    stopScroll();
    const double y = content_->y();
    // Clamped beforehand, so the wheel stops at a bound instead of stretching past it as a finger
    // can; one unit of delta is 10 points.
    inputScrollBy(0, inBoundsY(y + delta * 10) - y);
}

void Scroller::inputScrollBy(double dx, double dy) {
    dx = std::trunc(dx);
    dy = std::trunc(dy);
    if (elastic != 0) {
        // The factor falls from 1 along an arctangent of the overshoot, relative to half the viewport.
        const auto resisted = [this](double at, double d, double size, double full, double lead, double inner,
                                     double trail) {
            if (!(full > size))
                return at;
            const double p = at + d;
            const double over = std::max({0.0, p - lead, (size - inner - trail) - p});
            // A larger elastic resists less. With size 400 and elastic 1, a move of 10 that ends
            // 200 past the bound has the factor 1 - atan(pi) / (pi / 2), about 0.2, and shifts the
            // content by about 2.
            const double factor =
                1 - std::atan(over * std::numbers::pi / (size / 2) / elastic) / (std::numbers::pi / 2);
            return at + d * factor;
        };
        content_->setX(resisted(content_->x(), dx, w(), contentFullW(), paddingL, contentW(), paddingR));
        content_->setY(resisted(content_->y(), dy, h(), contentFullH(), paddingT, contentH(), paddingB));
    } else {
        content_->setX(inBoundsX(content_->x() + dx));
        content_->setY(inBoundsY(content_->y() + dy));
    }
    updateOnScroll();
    if (scrollbarsShow)
        restartFades();
}

void Scroller::restartFades() {
    if (scrollbarsShowAnimation && !scrollbarsShowAnimation->isRunning())
        scrollbarsShowAnimation->restart();
    if (scrollbarsHideAnimation)
        scrollbarsHideAnimation->restart(true);
}

void Scroller::updateOnScroll() {
    updateViewport();
}

void Scroller::clearSpeed() {
    // The position and time are taken anew as well, so the first sample measures from the touch
    // and not from an earlier gesture.
    sampleCount_ = 0;
    lastX_ = content_->x();
    lastY_ = content_->y();
    lastTime_ = rt::Loop::current().now();
}

void Scroller::saveSpeed() {
    const double now = rt::Loop::current().now();
    if (now == lastTime_)
        return;
    const double dt = (now - lastTime_) / 1000;
    // Newest first: once VELOCITY_MEMORY samples are held the oldest drops out, and copying from
    // the back keeps each one until it has moved.
    const std::uint32_t kept = std::min(sampleCount_, VELOCITY_MEMORY - 1);
    for (std::uint32_t i = kept; i > 0; --i)
        samples_[i] = samples_[i - 1];
    samples_[0] = {(content_->x() - lastX_) / dt, (content_->y() - lastY_) / dt};
    sampleCount_ = kept + 1;
    lastX_ = content_->x();
    lastY_ = content_->y();
    lastTime_ = now;
}

void Scroller::animateElastic() {
    if (elastic == 0)
        return;
    scrollTo(inBoundsX(content_->x()), inBoundsY(content_->y()), 0.4 * elastic, rt::ease::easeOutCubic);
}

void Scroller::animateInertia() {
    if (inertia == 0 || sampleCount_ == 0)
        return;
    double sx = 0, sy = 0, total = 0;
    for (std::uint32_t i = 0; i < sampleCount_; ++i) {
        // Recent samples count more: four of them weigh 1, 0.75, 0.5 and 0.25, and the sums are
        // divided by the total of 2.5 below.
        const double weight = 1 - static_cast<double>(i) / sampleCount_;
        sx += weight * samples_[i].x;
        sy += weight * samples_[i].y;
        total += weight;
    }
    const double vx = scrollingX && contentFullW() > w() ? sx / total : 0;
    const double vy = scrollingY && contentFullH() > h() ? sy / total : 0;
    if (vx == 0 && vy == 0)
        return;
    const double v = std::sqrt(vx * vx + vy * vy);
    const double deceleration = 100 / inertia;
    // Time grows with v to the power 0.75 and travel along a single axis with 1.5: 625 points a
    // second at inertia 1 give 625 / 100 / 5 = 1.25 seconds and 625 * 625 / 100 / 25 = 156.25
    // points.
    double duration = v / deceleration / std::pow(v, 0.25);
    const double startX = content_->x(), startY = content_->y();
    const double targetX = startX + vx * std::abs(vx) / deceleration / std::sqrt(v);
    const double targetY = startY + vy * std::abs(vy) / deceleration / std::sqrt(v);
    // The share of the planned travel beyond a bound is cut off the time: the throw ends on the bound.
    const auto beyond = [](double start, double target, double clamped) {
        return target == start ? 0.0 : (clamped - target) / (start - target);
    };
    // From 0 to a target of -400 with the bound at -300 the share is 100 / 400 = 0.25, leaving
    // three quarters of the time. The axis cut most decides for both.
    const double fx = beyond(startX, targetX, inBoundsX(targetX));
    const double fy = beyond(startY, targetY, inBoundsY(targetY));
    duration *= 1 - std::max(fx, fy);
    auto throwTween = scrollTo(targetX, targetY, duration, rt::ease::easeOutCubic);
    if (scrollbarsShow && scrollbarsHideAnimation) {
        // The bars must not fade during the throw; the hide fade starts again when it completes.
        scrollbarsHideAnimation->pause();
        std::weak_ptr<rt::Animatable> hide = scrollbarsHideAnimation;
        const auto restartHide = [hide] {
            if (auto a = hide.lock())
                a->restart(true);
        };
        // A throw from a bound outward gets duration 0 and comes back already finished, so an
        // onComplete set now would be too late.
        if (throwTween->isComplete())
            restartHide();
        else
            throwTween->onComplete = restartHide;
    }
}

std::shared_ptr<rt::DisplayObject> Scroller::createScrollbar() {
    // The black bar inside a one-point light rim: black alone vanishes on the game's dark screens.
    auto bar = std::make_shared<rt::DisplayObjectContainer>();
    bar->addChild(std::make_shared<rt::Quad>(kBarThickness, 100, 0xE8ECF4));
    auto inside = bar->addChild(std::make_shared<rt::Quad>(kBarThickness - 2, 98, 0x000000));
    inside->setPosition(1, 1);
    bar->setAlpha(kBarOpacity);
    return bar;
}

void Scroller::updateScrollbars() {
    vbarLaidOut_ = scrollingY && contentFullH() > h();
    vbar_->setVisible(vbarLaidOut_);
    if (vbarLaidOut_) {
        vbar_->setX(w() - vbar_->width());
        // The bar's share of the height is the view's share of the content: 400 * 400 / 1600 =
        // 100.
        vbar_->setHeight(h() * h() / contentFullH());
    }
    hbarLaidOut_ = scrollingX && contentFullW() > w();
    hbar_->setVisible(hbarLaidOut_);
    if (hbarLaidOut_) {
        const double rotation = hbar_->rotation();
        // The length is set unrotated, where it is the height; with y at h() the quarter turn then
        // makes the bar extend upward from the bottom edge.
        hbar_->setRotation(0);
        hbar_->setHeight(w() * w() / contentFullW());
        hbar_->setRotation(rotation);
        hbar_->setY(h());
    }
}

void Scroller::updateViewport() {
    // Rounds to the nearest whole point, halves upward also below 0 (-2.5 gives -2), since tweens
    // and elastic drags produce fractions.
    content_->setX(std::floor(content_->x() + 0.5));
    content_->setY(std::floor(content_->y() + 0.5));
    // With height 400, full content 1600 and no padding, content at -600 is halfway: 400 * 0.75 *
    // 600 / 1200 = 150, which centres a bar of 100.
    if (vbarLaidOut_)
        vbar_->setY(h() * (1 - h() / contentFullH()) * (content_->y() - paddingT) / (h() - contentFullH()));
    if (hbarLaidOut_)
        hbar_->setX(w() * (1 - w() / contentFullW()) * (content_->x() - paddingL) / (w() - contentFullW()));
    viewport_.x = -content_->x();
    viewport_.y = -content_->y();
    if (visibleFilter_)
        updateVisibleChildren();
}

void Scroller::updateVisibleChildren() {
    const auto& children = content_->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        rt::DisplayObject& child = **it;
        rt::Rectangle r;
        if (const auto* c = dynamic_cast<const Container*>(&child))
            r = {c->x(), c->y(), c->w(), c->h()};
        else
            r = child.getBounds(content_.get());
        // The comparisons are strict, so a child that only touches an edge of the viewport is
        // hidden.
        const bool overlaps =
            r.x < viewport_.right() && viewport_.x < r.right() && r.y < viewport_.bottom() && viewport_.y < r.bottom();
        child.setVisible(overlaps);
    }
}

const SetterTable<Scroller>& Scroller::setters() {
    static const SetterTable<Scroller> table = [] {
        // Starts from Container's entries, so a name listed only there still resolves. The static
        // table is built once, at the first call.
        SetterTable<Scroller> t(Container::setters());
        t.field("scrollingX", &Scroller::scrollingX)
            .field("scrollingY", &Scroller::scrollingY)
            .field("scrollbarsShow", &Scroller::scrollbarsShow)
            .field("paddingL", &Scroller::paddingL)
            .field("paddingR", &Scroller::paddingR)
            .field("paddingT", &Scroller::paddingT)
            .field("paddingB", &Scroller::paddingB)
            .writer("padding", &Scroller::setPadding)
            .field("elastic", &Scroller::elastic)
            .field("inertia", &Scroller::inertia)
            .writer("visibleFilter", &Scroller::setVisibleFilter);
        return t;
    }();
    return table;
}

bool Scroller::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
