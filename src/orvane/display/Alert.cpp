/*
 * Shows a panel with buttons over a full-stage overlay and reports which one was chosen. The show
 * methods store the texts, add buttons, lay everything out with redraw and slide the panel in. A
 * click records the choice and calls hide, which slides the panel out and then disposes it;
 * dispose settles the promises. The alert must be owned by a shared_ptr before it is shown,
 * because the animation reaches it through weak_from_this and would otherwise neither move nor
 * dispose it.
 */
#include "orvane/display/Alert.h"

#include "orvane/scene/containers/Spacing.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/TouchEvent.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cstdint>

namespace orvane {

namespace {
constexpr double kAnimationSeconds = 0.3;

double half(double x) {
    return Spacing::integerHalf(x);
}

rt::classic::TextFormat format(double size, std::uint32_t color, bool bold) {
    rt::classic::TextFormat f;
    f.font = UIContainer::FONT();
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = rt::classic::TextFormat::Align::center;
    return f;
}

std::shared_ptr<rt::classic::TextField> label(const rt::classic::TextFormat& f, bool multiline) {
    auto field = std::make_shared<rt::classic::TextField>();
    field->setSelectable(false);
    field->setDefaultTextFormat(f);
    field->setMultiline(multiline);
    field->setWordWrap(true);
    return field;
}
} // namespace

const std::vector<std::string> Alert::STOP_PROPAGATION_EVENTS{
    rt::classic::TouchEvent::TOUCH_BEGIN, rt::classic::TouchEvent::TOUCH_MOVE, rt::classic::TouchEvent::TOUCH_END,
    rt::classic::MouseEvent::MOUSE_DOWN,  rt::classic::MouseEvent::MOUSE_MOVE, rt::classic::MouseEvent::MOUSE_UP};

// The overlay is added before the dialog so that the dialog is drawn on top. The listeners stop
// touch and mouse events from travelling on to the alert's parents, and their ids are kept for
// dispose to remove them.
Alert::Alert(unsigned width, unsigned height)
    : overlay(std::make_shared<rt::classic::Sprite>()), dialog(std::make_shared<rt::classic::Sprite>()),
      formatTitle(format(u(18), 0x000000, true)), formatMessage(format(u(18), 0x444444, false)),
      formatButton(format(u(20), 0x000000, true)), dialogWidth(u(width)), dialogHeight(u(height)), dialogRadius(u(20)),
      dialogPadding(u(20)), buttonHeight(u(60)), buttonSpacing(u(2)), animationHeight(u(60)) {
    labelTitle = label(formatTitle, true);
    labelMessage = label(formatMessage, true);
    for (const std::string& type : STOP_PROPAGATION_EVENTS)
        stoppers_.push_back(addEventListener(type, [](rt::Event& event) {
            try {
                event.stopPropagation();
            } catch (...) {
            }
        }));
    addChild(overlay);
    addChild(dialog);
    dialog->addChild(labelTitle);
    dialog->addChild(labelMessage);
}

Alert::~Alert() {
    // The tween was created with a raw pointer to this alert as its target, so it must not stay in
    // the juggler afterwards.
    if (juggler_ && tween_)
        juggler_->remove(tween_.get());
}

std::shared_ptr<AlertButton> Alert::addButton(const std::string& text, std::function<void()> click) {
    auto button = std::make_shared<AlertButton>(text, formatButton, std::move(click));
    buttons.push_back(button);
    dialog->addChild(button);
    return button;
}

void Alert::addOption(const std::string& option) {
    // The first click wins: hide sets hiding_, and clicks during the closing slide are ignored.
    // The choice must be stored before hide, because dispose later reads chosen_ to settle the
    // answer.
    addButton(option, [this, option] {
        if (hiding_)
            return;
        chosen_ = option;
        hide();
    });
}

Promise<bool> Alert::show(const Markup& text, const Markup& title, const std::string& caption) {
    this->text = text;
    this->title = title;
    this->caption = caption;
    // A promise that already exists is kept, so a repeated call shares the same answer.
    if (!answer_)
        answer_.emplace();
    addOption(caption);
    redraw();
    animateIn();
    return answer_->promise().then([](const std::string&) { return true; });
}

Promise<bool> Alert::showConfirm(const Markup& text, const Markup& title, const std::string& accept,
                                 const std::string& reject) {
    // The answer is recognised by its text, so accept and reject must be different captions.
    return showOptions({accept, reject}, text, title).then([accept](const std::string& chosen) {
        return chosen == accept;
    });
}

Promise<std::string> Alert::showOptions(const std::vector<std::string>& options, const Markup& text,
                                        const Markup& title) {
    this->text = text;
    this->title = title;
    if (!answer_)
        answer_.emplace();
    for (const std::string& option : options)
        addOption(option);
    redraw();
    animateIn();
    return answer_->promise();
}

Promise<bool> Alert::hide() {
    if (!hidden_)
        hidden_.emplace();
    Promise<bool> promise = hidden_->promise();
    // A repeated call gets the same promise and does not restart the closing slide.
    if (hiding_ || disposed_)
        return promise;
    hiding_ = true;
    if (juggler_ && tween_)
        juggler_->remove(tween_.get());
    auto weak = weak_from_this();
    // Called without a click, this leaves no choice behind, and dispose then rejects the answer as
    // cancelled. The weak pointer lets the alert go away before the slide ends.
    slide(rt::ease::easeInBack, 0, -double(animationHeight), [weak] {
        if (auto strong = weak.lock())
            static_cast<Alert&>(*strong).dispose();
    });
    return promise;
}

void Alert::animateIn() {
    if (juggler_ && tween_)
        juggler_->remove(tween_.get());
    // Set before slide, which takes the current alpha and offset_ as its starting point. With an
    // animationHeight of 60 the panel starts 60 above its resting place and fully transparent.
    offset_ = -double(animationHeight);
    dialog->setAlpha(0);
    dialog->setY(dialogY_ + offset_);
    slide(rt::ease::easeOutBack, 1, 0, nullptr);
}

// Starts from the present alpha and offset_, so hiding an alert that is still sliding in continues
// from where it is. Callers remove the running tween first, or two tweens would move the same
// dialog.
void Alert::slide(rt::EaseFn ease, double alphaTo, double offsetTo, std::function<void()> onComplete) {
    auto weak = weak_from_this();
    auto self = [weak]() -> Alert* {
        auto strong = weak.lock();
        return strong ? static_cast<Alert*>(strong.get()) : nullptr;
    };
    tween_ = std::make_shared<rt::Tween>(this, kAnimationSeconds, ease);
    tween_->animateFromTo(
        [self](double a) {
            if (Alert* alert = self())
                alert->dialog->setAlpha(a);
        },
        dialog->alpha(), alphaTo);
    tween_->animateFromTo(
        [self](double v) {
            if (Alert* alert = self()) {
                // offset_ is stored as well as applied, so that reposition in mid-slide keeps the
                // displacement.
                alert->offset_ = v;
                alert->dialog->setY(alert->dialogY_ + v);
            }
        },
        offset_, offsetTo);
    tween_->onComplete = std::move(onComplete);
    juggler_ = &rt::Loop::current().juggler();
    juggler_->add(tween_);
}

// Applies the current sizes, colours, formats and texts, and fits the overlay to the stage. The
// width of a label is set before its text height is read, because word wrap makes the height
// depend on it.
void Alert::redraw() {
    const double w = dialogWidth, pad = dialogPadding;
    rt::classic::Graphics& o = overlay->graphics();
    o.clear();
    o.beginFill(overlayColor, overlayAlpha);
    o.drawRect(0, 0, stageWidth(), stageHeight());
    o.endFill();

    rt::classic::Graphics& body = dialog->graphics();
    body.clear();
    body.beginFill(dialogColor, dialogAlpha);
    body.drawRoundRectComplex(0, 0, w, dialogHeight, dialogRadius, dialogRadius, 0, 0);
    body.endFill();

    labelTitle->setDefaultTextFormat(formatTitle);
    labelTitle->setWidth(w - 2 * pad);
    labelTitle->setHtmlText(title.html());
    labelTitle->setHeight(labelTitle->textHeight() + 4);
    labelTitle->setPosition(pad, pad);

    const double titleHeight = labelTitle->textHeight();
    labelMessage->setDefaultTextFormat(formatMessage);
    labelMessage->setWidth(w - 2 * pad);
    // Leaves one padding above the title, one between the texts and one at the bottom. With a
    // height of 200, padding 20 and a title of 24, the message starts at 64 and is 116 high,
    // ending at 180. The maximum keeps a tall title from giving a negative height.
    labelMessage->setHeight(std::max(0.0, dialogHeight - pad - titleHeight - 2 * pad));
    labelMessage->setHtmlText(text.html());
    labelMessage->setPosition(pad, pad + titleHeight + pad);

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        AlertButton& button = *buttons[i];
        rt::classic::Graphics& g = button.graphics();
        g.clear();
        g.beginFill(dialogColor, dialogAlpha);
        // Only the last button has rounded lower corners; the dialog has the upper ones, so the
        // stack looks like one panel.
        const double r = i + 1 == buttons.size() ? dialogRadius : 0;
        g.drawRoundRectComplex(0, 0, w, buttonHeight, 0, 0, r, r);
        g.endFill();
        // With a dialog height of 200, spacing 2 and button height 60, the buttons start at 202
        // and 264.
        button.setPosition(0, double(dialogHeight) + buttonSpacing + double(i) * (buttonHeight + buttonSpacing));
        const auto& field = button.label();
        field->setWidth(w - 2 * pad);
        field->setHeight(field->textHeight() + 4);
        field->setPosition(pad, half(buttonHeight - field->textHeight()));
    }
    reposition();
}

void Alert::reposition() {
    // Centres the dialog and its buttons as one block: 200 plus two buttons of 60 with spacing 2
    // makes 324. dialogY_ is the resting place without the slide's offset. The overlay is not
    // resized here, only in redraw.
    const double total = double(dialogHeight) + double(buttons.size()) * (buttonHeight + buttonSpacing);
    dialogY_ = half(stageHeight() - total);
    dialog->setPosition(half(stageWidth() - dialogWidth), dialogY_ + offset_);
}

void Alert::dispose() {
    if (disposed_)
        return;
    // Set first, so that a call made during the teardown returns at once.
    disposed_ = true;
    auto keep = weak_from_this().lock(); // leaving the parent may drop the last owner
    if (juggler_ && tween_)
        juggler_->remove(tween_.get());
    tween_.reset();
    for (rt::ListenerId id : stoppers_)
        removeEventListener(id);
    stoppers_.clear();
    for (const auto& button : buttons)
        button->dispose();
    UIContainer::dispose();
    // Settled after the teardown, so handlers meet an alert that is already disposed. The hide
    // promise resolves before the answer, also when nothing was chosen.
    if (hidden_)
        hidden_->resolve(true);
    answer(chosen_);
}

void Alert::answer(std::optional<std::string> option) {
    if (!answer_)
        return;
    if (option)
        answer_->resolve(*option);
    else
        answer_->reject(Reason("cancelled"));
}

} // namespace orvane
