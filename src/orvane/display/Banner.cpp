/*
 * Draws a box sized to its text and takes it from show to disposal. show slides it in and returns
 * a promise; a timer or a press then calls hide, whose slide ends in dispose, which leaves the
 * parent and resolves the promise. The resting place boxY_ and the moving offset_ are kept apart,
 * so layout and animation can change independently. Callbacks hold weak references, so they act
 * only while a shared_ptr owns the banner.
 */
#include "orvane/display/Banner.h"

#include "orvane/scene/containers/Spacing.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/TouchEvent.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace orvane {

namespace {
constexpr double kAnimationSeconds = 0.3;

double half(double x) {
    return Spacing::integerHalf(x);
}
} // namespace

Banner::Banner()
    : label(std::make_shared<rt::classic::TextField>()), maxWidth(u(400)), margin(u(80)), paddingH(u(30)),
      paddingV(u(15)), animationHeight(u(60)) {
    formatText.font = FONT();
    formatText.size = u(16);
    formatText.color = 0xFFFFFF;
    formatText.bold = true;
    formatText.align = rt::classic::TextFormat::Align::center;
    label->setSelectable(false);
    label->setMouseEnabled(false);
    label->setWordWrap(true);
    label->setMultiline(true);
    addChild(label);
    setMouseChildren(false);
}

Banner::~Banner() {
    removeAnimations();
}

Promise<bool> Banner::show(const std::string& text, double seconds, bool /*clickToHide*/) {
    label->setDefaultTextFormat(formatText);
    label->setText(text);
    redraw();

    // A timer left from an earlier show would hide the new text too early, and an old tween would
    // compete for alpha and y.
    removeAnimations();
    auto weak = weak_from_this();
    // The cast precedes the minus because animationHeight is unsigned and would wrap. With a
    // height of 60 and boxY_ at 470, the box starts at 410 and drops to 470.
    offset_ = -double(animationHeight);
    setAlpha(0);
    setY(boxY_ + offset_);
    slide(rt::ease::easeOutBack, 1, 0, nullptr);

    // Another show while an answer is pending shares it, so both callers are resolved together.
    if (!d)
        d.emplace();
    stopClicks();
    if (seconds < 0) {
        setButtonMode(true);
        setUseHandCursor(true);
        const auto hideOnce = [weak](rt::Event&) {
            if (auto self = weak.lock()) {
                auto& banner = static_cast<Banner&>(*self);
                banner.stopClicks();
                banner.hide();
            }
        };
        // A finger on a touch screen brings no click: its tap counts as one.
        clickListener_ = addEventListener(rt::classic::MouseEvent::CLICK, hideOnce);
        tapListener_ = addEventListener(rt::classic::TouchEvent::TOUCH_TAP, hideOnce);
    } else {
        setButtonMode(false);
        setUseHandCursor(false);
        // Relies on slide having set juggler_ above.
        timer_ = juggler_->delayCall(
            [weak] {
                if (auto self = weak.lock())
                    static_cast<Banner&>(*self).hide();
            },
            seconds);
    }
    return d->promise();
}

void Banner::hide() {
    if (hiding_ || disposed_)
        return;
    hiding_ = true;
    stopClicks();
    removeAnimations();
    auto weak = weak_from_this();
    slide(rt::ease::easeInBack, 0, -double(animationHeight), [weak] {
        if (auto self = weak.lock())
            static_cast<Banner&>(*self).dispose();
    });
}

void Banner::slide(rt::EaseFn ease, double alphaTo, double offsetTo, std::function<void()> onComplete) {
    auto weak = weak_from_this();
    auto tween = std::make_shared<rt::Tween>(this, kAnimationSeconds, ease);
    tween->animateFromTo(
        [weak](double a) {
            if (auto self = weak.lock())
                self->setAlpha(a);
        },
        alpha(), alphaTo);
    tween->animateFromTo(
        [weak](double v) {
            if (auto self = weak.lock()) {
                auto& banner = static_cast<Banner&>(*self);
                banner.offset_ = v;
                banner.setY(banner.boxY_ + v);
            }
        },
        offset_, offsetTo);
    tween->onComplete = std::move(onComplete);
    // Kept so that removeAnimations takes the tween and timer off the juggler they were added to.
    juggler_ = &rt::Loop::current().juggler();
    juggler_->add(tween);
    tween_ = tween;
}

void Banner::redraw() {
    // The text wraps, so the width must be set before the text is measured.
    label->setWidth(maxWidth);
    const double textWidth = label->textWidth(), textHeight = label->textHeight();
    label->setHeight(textHeight + 4);
    boxWidth_ = std::min<double>(maxWidth, textWidth) + 2 * paddingH;
    boxHeight_ = textHeight + 2 * paddingV;
    rt::classic::Graphics& g = graphics();
    g.clear();
    g.beginFill(backgroundColor, backgroundAlpha);
    g.drawRoundRect(0, 0, boxWidth_, boxHeight_, boxHeight_, boxHeight_);
    g.endFill();
    // The label stays maxWidth wide with centred text, so it moves left by half the unused width.
    // With maxWidth 400, text 100 and paddingH 30, the box is 160 wide and the label starts at
    // -120, putting both centres at 80.
    label->setPosition(paddingH - (maxWidth - textWidth) / 2, paddingV);
    reposition();
}

void Banner::reposition() {
    const double w = stageWidth(), h = stageHeight();
    if (position == "top")
        boxY_ = margin;
    else if (position == "middle")
        boxY_ = half(h - boxHeight_);
    else
        boxY_ = h - boxHeight_ - margin;
    // Adding offset_ lets a layout in the middle of a slide keep the box where the tween has it.
    setPosition(half(w - boxWidth_), boxY_ + offset_);
}

void Banner::dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    auto keep = weak_from_this().lock(); // leaving the parent may drop the last owner
    stopClicks();
    removeAnimations();
    UIContainer::dispose();
    if (d) {
        auto answer = *d;
        // Emptied before resolving, so a handler that calls back into the banner finds no pending
        // answer.
        d.reset();
        answer.resolve(true);
    }
}

void Banner::stopClicks() {
    if (clickListener_)
        removeEventListener(clickListener_);
    if (tapListener_)
        removeEventListener(tapListener_);
    clickListener_ = tapListener_ = 0;
}

void Banner::removeAnimations() {
    if (juggler_) {
        if (tween_)
            juggler_->remove(tween_.get());
        if (timer_)
            juggler_->remove(timer_.get());
    }
    tween_.reset();
    timer_.reset();
}

} // namespace orvane
