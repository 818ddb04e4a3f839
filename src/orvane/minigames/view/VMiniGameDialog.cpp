/*
 * Builds a dialog from parts handed in one by one, places them in resize from the style record,
 * and runs the life of a showing. The add methods mostly just store and attach a part, so a resize
 * must follow before it has its final place. The inner rectangle, narrowed by the title and the
 * buttons row, is what the view, message and icon are placed in. For a showing, beforeShow readies
 * the promise and the premium badge, afterHide reports the outcome, and cleanup empties the
 * signals.
 */
#include "orvane/minigames/view/VMiniGameDialog.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameCurrency.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>

namespace orvane {

namespace {

// One shared blank record, built on first use, lets style return a reference even when the dialog
// has no settings.
const MiniGameDialogSettings& blankSettings() {
    static const MiniGameDialogSettings blank;
    return blank;
}

} // namespace

VMiniGameDialog::VMiniGameDialog() = default;

VMiniGameDialog::~VMiniGameDialog() = default;

const MiniGameDialogSettings& VMiniGameDialog::style() const {
    return settings ? *settings : blankSettings();
}

void VMiniGameDialog::init() {
    const auto& s = style();
    buttons = std::make_shared<Container>();
    buttons->layout = std::make_shared<LayoutHorizontal>(buttons.get(), s.layoutGap, s.layoutButtonsAlign, "center");
    addChild(buttons);
}

// The promise is left alone here; beforeShow replaces it once it has settled. Listeners must be
// added again after this call.
void VMiniGameDialog::cleanup() {
    signalClosed.removeAll();
    signalHide.removeAll();
    signalForeground.removeAll();
    signalBackground.removeAll();
    wasUserClosed = false;
    Container::cleanup();
}

double VMiniGameDialog::innerL() const {
    return style().paddingL;
}

double VMiniGameDialog::innerR() const {
    return w() - style().paddingR;
}

double VMiniGameDialog::innerW() const {
    return innerR() - innerL();
}

// With titleY 10, a title 30 high and spacing 5, the content starts at 45, or at the top padding
// if that is larger. A hidden title takes no room.
double VMiniGameDialog::innerT() const {
    const auto& s = style();
    if (title && title->visible())
        return std::max(static_cast<double>(s.titleY) + title->height() + s.titleSpacing,
                        static_cast<double>(s.paddingT));
    return s.paddingT;
}

double VMiniGameDialog::innerB() const {
    const auto& s = style();
    // At height 400 with bottom padding 20 and buttons 50 high, the content ends at 310 and the
    // row spans 330 to 380.
    if (hasButtons())
        // The bottom padding counts twice: under the row and between the row and the content.
        return h() - s.paddingB - buttonsHeight() - s.paddingB;
    return h() - s.paddingB;
}

double VMiniGameDialog::innerH() const {
    return innerB() - innerT();
}

bool VMiniGameDialog::hasButtons() const {
    return buttons && buttons->numChildren() > 0;
}

double VMiniGameDialog::buttonsHeight() const {
    double tallest = 0;
    if (buttons)
        for (const auto& child : buttons->children())
            if (child->visible())
                tallest = std::max(tallest, Container::getHeight(*child));
    return tallest;
}

void VMiniGameDialog::resize(double width, double height) {
    Container::resize(width, height);
    const auto& s = style();
    const double dw = w(), dh = h();
    // The background reaches past the dialog's own box by the margins: with width 300 and side
    // margins of 10 it starts at -10 and is 320 wide.
    if (background) {
        background->setPosition(-s.marginL, -s.marginT);
        background->setWidth(dw + s.marginL + s.marginR);
        background->setHeight(dh + s.marginT + s.marginB);
    }
    if (title) {
        title->setX(innerL() + s.titlePaddingL);
        title->setWidth(innerW() - s.titlePaddingL - s.titlePaddingR);
        title->setY(s.titleY);
    }
    if (close) {
        // Its centre on the top-right corner, then the offset.
        close->setX(dw - Spacing::integerHalf(close->w()) + s.closeOffsetX);
        close->setY(-Spacing::integerHalf(close->h()) + s.closeOffsetY);
    }
    // The row gets its new size before its layout runs, since the alignment depends on the width.
    if (hasButtons()) {
        const double row = buttonsHeight();
        buttons->resize(innerW(), row);
        if (buttons->layout)
            buttons->layout->update();
        buttons->setPosition(innerL(), dh - s.paddingB - row);
    }
    // The pivot is the message's centre, so this rests its lower edge on the inner bottom: 40 high
    // with the bottom at 310 gives y 290.
    if (message) {
        message->setX(innerL() + Spacing::integerHalf(innerW()));
        message->setY(innerB() - Spacing::integerHalf(message->height()));
    }
    // Placed after the message because it reads the message's new y. With the inner top at 50 and
    // that y at 290, the icon's centre lands at 170.
    if (icon) {
        icon->setX(innerL() + Spacing::integerHalf(innerW()));
        if (message)
            icon->setY(innerT() + Spacing::integerHalf(message->y() - innerT()));
        else
            icon->setY(innerT() + Spacing::integerHalf(innerH()));
    }
    // With no offsets the badge's lower edge touches the dialog's top edge: a badge 40 high sits
    // at y -40.
    if (currency)
        currency->setPosition(-s.marginL + s.currencyOffsetX, -currency->h() + s.currencyOffsetY);
    if (view) {
        view->setPosition(innerL(), innerT());
        view->resize(innerW(), innerH());
    }
}

void VMiniGameDialog::beforeShow() {
    // An unsettled promise is kept, so a caller who took it before the showing still gets that
    // showing's result.
    if (promise().completed())
        deferred_ = Deferred<bool>();
    if (!currencyPremium)
        return;
    // Frees the badge from its previous account and click first. Without a game it is then set up
    // with neither.
    currencyPremium->cleanup();
    VMiniGameCurrency::Data data;
    if (game) {
        if (const auto ui = std::dynamic_pointer_cast<MiniGameUI>(game->ui))
            data.member = ui->account;
        if (const auto payments = game->payments)
            data.clickFn = [payments] { return payments->showPayments(); };
    }
    currencyPremium->setup(data);
}

// Listeners of both signals run before the promise settles. The flag must be set before this call
// and stays set until cleanup.
void VMiniGameDialog::afterHide() {
    if (wasUserClosed)
        signalClosed.dispatch();
    signalHide.dispatch();
    deferred_.resolve(wasUserClosed);
}

void VMiniGameDialog::addBackground(const std::shared_ptr<ScaleGridTexture>& texture) {
    if (!texture || !texture->texture)
        return;
    // A second background replaces the first, while a missing texture returned above and left the
    // old one in place. Index 0 keeps it beneath the other parts.
    if (background)
        removeChild(background.get(), true);
    background = std::make_shared<Image>(texture->texture);
    background->setScale9Grid(texture->scale9Grid);
    addChildAt(background, 0);
}

void VMiniGameDialog::addTitle(const std::shared_ptr<Text>& text) {
    title = text;
    addChild(title);
    title->setY(style().titleY);
    title->setX(style().paddingL);
}

void VMiniGameDialog::addClose(const std::shared_ptr<Button>& button) {
    close = button;
    // The handler holds a bare pointer to the dialog, so the button must not be clicked once the
    // dialog is gone. It goes through the virtual onClose, which subclasses can override.
    close->click = [this] { onClose(); };
    addChild(close);
}

void VMiniGameDialog::addIcon(const std::shared_ptr<Image>& image) {
    icon = image;
    // The pivot is taken from the size at this moment, and resize relies on it being the centre;
    // an image whose size changes later needs its pivot set again.
    icon->setPivotX(Spacing::integerHalf(icon->width()));
    icon->setPivotY(Spacing::integerHalf(icon->height()));
    addChild(icon);
}

void VMiniGameDialog::addMessage(const std::shared_ptr<Text>& text) {
    message = text;
    message->centerPivot();
    addChild(message);
}

void VMiniGameDialog::addButton(const std::shared_ptr<Button>& button) {
    // Creates the row on demand, so a button can be added before init has been called.
    if (!buttons)
        init();
    buttons->addChild(button);
    if (buttons->layout)
        buttons->layout->update();
}

void VMiniGameDialog::addCurrency(const std::shared_ptr<VMiniGameCurrency>& badge) {
    currency = badge;
    addChild(currency);
}

void VMiniGameDialog::addPremium(const std::shared_ptr<VMiniGameCurrency>& badge) {
    // The badge is stored twice: as currency for resize to place it, and as currencyPremium for
    // beforeShow to bind it.
    addCurrency(badge);
    currencyPremium = badge;
}

void VMiniGameDialog::addView(const std::shared_ptr<Container>& content) {
    view = content;
    addChild(view);
}

void VMiniGameDialog::closeByUser() {
    onClose();
}

void VMiniGameDialog::onClose() {
    // A copy: the close takes the handler off the dialog's stack entry.
    if (const auto fn = closeFn)
        (*fn)();
}

void VMiniGameDialog::dispose() {
    // Ends the badge's subscription before the children are disposed of, so an account change can
    // no longer reach it.
    if (currencyPremium)
        currencyPremium->cleanup();
    Container::dispose();
}

void VMiniGameDialog::closeOnTop() {
    // The parent check matters because setChildIndex needs a child of this dialog, and close may
    // be set without being attached.
    if (close && close->parent() == this)
        setChildIndex(close.get(), numChildren() - 1);
}

const SetterTable<VMiniGameDialog>& VMiniGameDialog::setters() {
    // Built once, starting from the container's own setters, so names the container knows keep
    // working beside isModal.
    static const SetterTable<VMiniGameDialog> table = [] {
        SetterTable<VMiniGameDialog> t(Container::setters());
        t.field("isModal", &VMiniGameDialog::isModal);
        return t;
    }();
    return table;
}

bool VMiniGameDialog::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
