/*
 * Shows the log in a masked area under the header and reloads it on a timer. While tail_ is true,
 * refresh and reposition hold the text's end at the bottom of the area; a press on the text turns
 * that off for the rest of the viewer's life. Movement goes through scrollTo, which clamps the
 * field's y. The timer holds a bare this, so both dispose and the destructor clear it.
 */
#include "orvane/display/LogViewer.h"

#include "orvane/log/Log.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/TouchEvent.h"
#include "runtime/native/Clipboard.h"

#include <algorithm>

namespace orvane {

LogViewer::LogViewer(double interval)
    : field(std::make_shared<rt::classic::TextField>()), area(std::make_shared<rt::classic::Sprite>()),
      areaMask(std::make_shared<rt::classic::Sprite>()), copyButton(std::make_shared<rt::classic::Sprite>()),
      copyLabel(std::make_shared<rt::classic::TextField>()), padding(u(10)), paddingBottom(u(30)), interval_(interval) {
    title = "Log";
    rt::classic::TextFormat format;
    format.font = "Arial";
    format.size = 13;
    format.color = 0xFFFFFF;
    format.bold = true;
    field->setDefaultTextFormat(format);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setAutoSize(rt::classic::TextField::AutoSize::left);
    area->addChild(field);
    area->setMask(areaMask);
    addChild(area);

    rt::classic::TextFormat buttonFormat = formatTitle;
    buttonFormat.align = rt::classic::TextFormat::Align::center;
    copyLabel->setDefaultTextFormat(buttonFormat);
    copyLabel->setSelectable(false);
    copyLabel->setMouseEnabled(false);
    copyLabel->setText("Copy");
    copyButton->addChild(copyLabel);
    copyButton->setButtonMode(true);
    copyButton->setMouseChildren(false);
    addChild(copyButton);

    // A finger on a touch screen brings no click: its tap counts as one.
    for (const std::string* type : {&rt::classic::MouseEvent::CLICK, &rt::classic::TouchEvent::TOUCH_TAP}) {
        fieldListeners_.push_back(field->addEventListener(*type, [this](rt::Event&) { tail_ = false; }));
        copyListeners_.push_back(copyButton->addEventListener(*type, [this](rt::Event&) { copy(); }));
    }
    wheelListener_ = area->addEventListener(rt::classic::MouseEvent::MOUSE_WHEEL, [this](rt::Event& event) {
        const double lines = event.as<rt::classic::MouseEvent>().delta();
        // One unit of delta moves the text by 39: from y -100, a delta of -2 asks for -178 before
        // clamping.
        scrollTo(field->y() + lines * 3 * 13);
    });
    // Remembered so that the timer is cleared on the loop that made it.
    loop_ = &rt::Loop::current();
    timer_ = loop_->setInterval(interval_, [this] { refresh(); });
}

LogViewer::~LogViewer() {
    if (timer_)
        loop_->clearTimer(timer_);
}

void LogViewer::refresh() {
    field->setText(Log::logs());
    if (tail_)
        scrollTo(areaHeight_ - field->fieldHeight());
    // Brings the viewer back above siblings added after it: at index 0 of three children it moves
    // to index 2. Nothing is reordered when it is already last.
    if (auto* p = parent(); p && p->numChildren() > 0 && p->getChildIndex(*this) + 1 != p->numChildren())
        p->setChildIndex(*this, p->numChildren() - 1);
}

bool LogViewer::copy() {
    try {
        // An exception here would otherwise escape through the press listener, so it is turned
        // into false.
        return rt::Clipboard::shared()->setText(Log::logs());
    } catch (...) {
        return false;
    }
}

void LogViewer::reposition() {
    // Comes first because it sets the title's full width afresh; the narrowing below would
    // otherwise add up over repeated layouts.
    FullScreenView::reposition();
    const double w = stageWidth();
    const double copyWidth = u(80);
    copyButton->graphics().clear();
    copyButton->graphics().beginFill(0xDDDDDD);
    copyButton->graphics().drawRoundRect(0, 0, copyWidth, closeSize, closeRadius);
    copyButton->graphics().endFill();
    copyButton->setPosition(w - 2.0 * headerPadding - closeSize - copyWidth, headerPadding);
    copyLabel->setWidth(copyWidth);
    copyLabel->setHeight(copyLabel->textHeight() + 4);
    copyLabel->setPosition(0, (double(closeSize) - copyLabel->textHeight()) / 2 - 2);
    // Makes room for the copy button. With w 400, padding 10, closeSize 30 and copyWidth 80, the
    // title shrinks from 340 to 250 and ends at 260, 10 before the button.
    labelTitle->setWidth(std::max(0.0, labelTitle->fieldWidth() - copyWidth - headerPadding));
    layoutField();
    if (tail_)
        scrollTo(areaHeight_ - field->fieldHeight());
}

void LogViewer::layoutField() {
    const double w = stageWidth(), h = stageHeight();
    const double width = std::max(0.0, w - 2.0 * padding);
    areaHeight_ = std::max(0.0, h - headerHeight - padding - paddingBottom);
    area->setPosition(padding, double(headerHeight) + padding);
    field->setWidth(width);
    rt::classic::Graphics& m = areaMask->graphics();
    m.clear();
    m.beginFill(0);
    // The mask is not a child of area, so its rectangle carries the area's offset.
    m.drawRect(padding, double(headerHeight) + padding, width, areaHeight_);
    m.endFill();
    // The wheel needs something to land on where the text is short.
    rt::classic::Graphics& g = area->graphics();
    g.clear();
    g.beginFill(0, 0);
    g.drawRect(0, 0, width, areaHeight_);
    g.endFill();
}

void LogViewer::scrollTo(double y) {
    // Between the text's end at the area's bottom and its start at the area's top.
    const double lowest = std::min(0.0, areaHeight_ - field->fieldHeight());
    // Text 800 high in an area of 510 can move between -290 and 0. Text shorter than the area
    // makes both bounds 0 and stays at the top.
    field->setY(std::clamp(y, lowest, 0.0));
}

void LogViewer::dispose() {
    if (disposed())
        return;
    if (timer_)
        loop_->clearTimer(timer_);
    // Keeps the destructor from clearing the timer again.
    timer_ = 0;
    for (rt::ListenerId id : fieldListeners_)
        field->removeEventListener(id);
    for (rt::ListenerId id : copyListeners_)
        copyButton->removeEventListener(id);
    fieldListeners_.clear();
    copyListeners_.clear();
    area->removeEventListener(wheelListener_);
    FullScreenView::dispose();
}

} // namespace orvane
