/*
 * Lays a dimmed overlay, a header bar, a title and a close square over the stage. The constructor
 * builds the children once; reposition clears and redraws them from the current colours, sizes and
 * title, so a changed field shows after the next call. A press on the square calls dispose, which
 * is virtual, so a derived view's own cleanup runs first.
 */
#include "orvane/display/FullScreenView.h"

#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/TouchEvent.h"

#include <algorithm>

namespace orvane {

FullScreenView::FullScreenView()
    : overlay(std::make_shared<rt::classic::Sprite>()), header(std::make_shared<rt::classic::Sprite>()),
      close(std::make_shared<rt::classic::Sprite>()), labelTitle(std::make_shared<rt::classic::TextField>()),
      headerHeight(u(50)), headerPadding(u(10)), closeSize(u(30)), closeRadius(u(10)) {
    formatTitle.font = FONT();
    formatTitle.size = u(18);
    formatTitle.color = 0x000000;
    formatTitle.bold = true;
    formatTitle.align = rt::classic::TextFormat::Align::left;
    labelTitle->setSelectable(false);
    labelTitle->setMouseEnabled(false);
    // Later children are drawn on top: the header covers the overlay, and the square and title lie
    // over the header.
    addChild(overlay);
    addChild(header);
    addChild(close);
    addChild(labelTitle);
    close->setButtonMode(true);
    // A finger on a touch screen brings no click: its tap counts as one.
    closeListener_ = close->addEventListener(rt::classic::MouseEvent::CLICK, [this](rt::Event&) { dispose(); });
    closeTapListener_ = close->addEventListener(rt::classic::TouchEvent::TOUCH_TAP, [this](rt::Event&) { dispose(); });
}

FullScreenView::~FullScreenView() = default;

void FullScreenView::addTo(rt::classic::DisplayObjectContainer& parent) {
    UIContainer::addTo(parent);
    // The layout needs the stage's size, so it follows the adding. The call is virtual and lays
    // out a derived view's parts too.
    reposition();
}

void FullScreenView::reposition() {
    const double w = stageWidth(), h = stageHeight();
    rt::classic::Graphics& o = overlay->graphics();
    o.clear();
    o.beginFill(overlayColor, overlayAlpha);
    o.drawRect(0, 0, w, h);
    o.endFill();

    rt::classic::Graphics& head = header->graphics();
    head.clear();
    head.beginFill(headerColor, headerAlpha);
    head.drawRect(0, 0, w, headerHeight);
    head.endFill();

    rt::classic::Graphics& c = close->graphics();
    c.clear();
    c.beginFill(closeColor);
    c.drawRoundRect(0, 0, closeSize, closeSize, closeRadius);
    c.endFill();
    // A white cross, so that the square reads as the close button it is.
    const double size = closeSize, inset = size * 0.3;
    // With a closeSize of 30 the strokes run between 9 and 21 and are 3.6 thick; small squares
    // still get a thickness of 2.
    c.lineStyle(std::max(2.0, size * 0.12), 0xFFFFFF);
    c.moveTo(inset, inset);
    c.lineTo(size - inset, size - inset);
    c.moveTo(size - inset, inset);
    c.lineTo(inset, size - inset);
    c.lineStyle();
    close->setPosition(w - headerPadding - closeSize, headerPadding);

    labelTitle->setDefaultTextFormat(formatTitle);
    // Leaves padding on both sides of the title and right of the square. With w 400, padding 10
    // and a square of 30, the title is 340 wide and ends at 350, 10 before the square. A very
    // narrow stage gives 0, not a negative width.
    labelTitle->setWidth(std::max(0.0, w - 3.0 * headerPadding - closeSize));
    labelTitle->setText(title);
    labelTitle->setHeight(labelTitle->textHeight() + 4);
    labelTitle->setPosition(headerPadding, headerPadding);
}

void FullScreenView::dispose() {
    if (disposed_)
        return;
    // Set before the teardown, so a nested call returns at once.
    disposed_ = true;
    auto keep = weak_from_this().lock(); // leaving the parent may drop the last owner
    if (closeListener_)
        close->removeEventListener(closeListener_);
    if (closeTapListener_)
        close->removeEventListener(closeTapListener_);
    closeListener_ = closeTapListener_ = 0;
    UIContainer::dispose();
}

} // namespace orvane
