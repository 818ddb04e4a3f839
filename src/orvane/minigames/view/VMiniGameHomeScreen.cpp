/*
 * Shows a full-screen background, a brand image and a column of login buttons. The builders store
 * and add the parts, setup() turns the login flags into button visibility and restacks the column,
 * and resize() does the positioning. A click runs through onFacebook(), onGuest() or onOrvane() to
 * a function the owner has set. Login buttons should be added before setup(), since it sets the
 * visibility only of those already there.
 */
#include "orvane/minigames/view/VMiniGameHomeScreen.h"

#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/layouts/LayoutVertical.h"
#include "runtime/display/Quad.h"

#include <cmath>

namespace orvane {

const SetterTable<VMiniGameHomeScreen>& VMiniGameHomeScreen::setters() {
    // Built once, on the first call, and shared by all instances; it starts from the Container
    // table, so inherited properties can still be set.
    static const SetterTable<VMiniGameHomeScreen> table = [] {
        SetterTable<VMiniGameHomeScreen> t(Container::setters());
        t.field("loginFacebook", &VMiniGameHomeScreen::loginFacebook);
        t.field("loginGuest", &VMiniGameHomeScreen::loginGuest);
        t.field("loginOrvane", &VMiniGameHomeScreen::loginOrvane);
        return t;
    }();
    return table;
}

bool VMiniGameHomeScreen::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

void VMiniGameHomeScreen::setup(const Value& data) {
    // The base call comes first because it fills in the flags read below.
    Container::setup(data);
    if (buttonFacebook)
        buttonFacebook->setVisible(loginFacebook);
    if (buttonGuest)
        buttonGuest->setVisible(loginGuest);
    if (buttonOrvane)
        buttonOrvane->setVisible(loginOrvane);
    updateList();
}

void VMiniGameHomeScreen::resize(double width, double height) {
    Container::resize(width, height);
    if (background) {
        background->setPosition(0, 0);
        setWidth(*background, width);
        setHeight(*background, height);
    }
    if (buttonList) {
        buttonList->setX(std::floor((width - buttonList->w()) / 2));
        // The list's top is at 65% of the height: 520 on a screen 800 high.
        buttonList->setY(std::floor(0.65 * height));
    }
    if (brand) {
        brand->setX(std::floor((width - brand->width()) / 2));
        // Leaves half the brand's height free beneath it: at height 800 a brand 60 high gets y 710
        // and ends at 770.
        brand->setY(std::round(height - 1.5 * brand->height()));
    }
}

void VMiniGameHomeScreen::addBackgroundQuad(std::uint32_t color) {
    // The 100 by 100 size is only a start; resize() stretches the background over the screen.
    replaceBackground(background, std::make_shared<rt::Quad>(100, 100, color));
}

void VMiniGameHomeScreen::addBackgroundImage(const std::shared_ptr<rt::Texture>& texture) {
    if (texture)
        replaceBackground(background, std::make_shared<Image>(texture));
}

void VMiniGameHomeScreen::addBrandImage(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture)
        return;
    if (brand)
        removeChild(brand.get());
    brand = addChild(std::make_shared<Image>(texture));
}

void VMiniGameHomeScreen::addButtonList(std::uint32_t margin, std::int32_t gap) {
    buttonListMargin = margin;
    buttonList = addChild(std::make_shared<Container>());
    buttonList->layout = std::make_shared<LayoutVertical>(buttonList.get(), gap);
}

void VMiniGameHomeScreen::addFacebookButton(const std::shared_ptr<Button>& b) {
    buttonFacebook = b;
    buttonFacebook->enableSecureClick();
    buttonFacebook->click = [this] { onFacebook(); };
    addButton(b);
}

void VMiniGameHomeScreen::addGuestButton(const std::shared_ptr<Button>& b) {
    buttonGuest = b;
    buttonGuest->click = [this] { onGuest(); };
    addButton(b);
}

void VMiniGameHomeScreen::addOrvaneButton(const std::shared_ptr<Button>& b) {
    buttonOrvane = b;
    buttonOrvane->enableSecureClick();
    buttonOrvane->click = [this] { onOrvane(); };
    addButton(b);
}

void VMiniGameHomeScreen::addButton(const std::shared_ptr<Button>& b) {
    buttons.push_back(b);
    // Without an earlier addButtonList() the column is made here with no margin and no gap.
    if (!buttonList)
        addButtonList(0, 0);
    buttonList->addChild(b);
    updateList();
}

void VMiniGameHomeScreen::updateList() {
    // Restacks the buttons only; centring the list by its width is left to resize().
    if (buttonList && buttonList->layout)
        buttonList->layout->update();
}

void VMiniGameHomeScreen::onFacebook() {
    if (connectFn)
        connectFn(true);
}

void VMiniGameHomeScreen::onGuest() {
    if (connectFn)
        connectFn(false);
}

void VMiniGameHomeScreen::onOrvane() {
    if (loginFn)
        loginFn();
}

} // namespace orvane
