/*
 * Fills a modal dialog with a list of controls and groups, and copies a text when the footer is
 * tapped. The list has to be set before options, toggles and groups are added: without it they
 * still get their handler or dialog link but join no list. resize passes the inner rectangle on to
 * list and footer, and a group that gains a row calls updateList to have the items stacked again.
 */
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/containers/FiniteList.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/text/Text.h"
#include "runtime/native/Clipboard.h"

#include <exception>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.view.VMiniGameOptionsDialog"));
    return log;
}

} // namespace

VMiniGameOptionsDialog::VMiniGameOptionsDialog() {
    classNames.push_back("options");
    isModal = true;
}

void VMiniGameOptionsDialog::addList(const std::shared_ptr<FiniteList>& l) {
    if (list)
        removeChild(list.get());
    list = l;
    if (list)
        addChild(list);
}

void VMiniGameOptionsDialog::addOption(const std::shared_ptr<Button>& button, Button::ClickHandler click) {
    if (click)
        button->click = std::move(click);
    if (list)
        list->addItem(button);
}

void VMiniGameOptionsDialog::addOptionToggle(const std::shared_ptr<ButtonToggle>& toggle, bool initial,
                                             std::function<void(bool)> changed) {
    toggle->setSelected(initial);
    if (changed) {
        // The handler is stored in the toggle itself, so a shared pointer here would make the
        // toggle keep itself alive; a bare one is enough because the handler goes with the toggle.
        ButtonToggle* raw = toggle.get();
        toggle->click = [raw, changed] { changed(raw->selected()); };
    }
    if (list)
        list->addItem(toggle);
}

void VMiniGameOptionsDialog::addGroup(const std::shared_ptr<VMiniGameOptionsGroup>& group) {
    // The dialog must already be owned by a shared_ptr here. The group keeps it only weakly, so
    // dialog and group don't hold each other alive.
    group->dialog = std::static_pointer_cast<VMiniGameOptionsDialog>(shared_from_this());
    if (list)
        list->addItem(group);
}

void VMiniGameOptionsDialog::addFooter(const std::shared_ptr<Text>& text) {
    if (footer)
        removeChild(footer.get());
    footer = text;
    if (!footer)
        return;
    addChild(footer);
    footerTl.listen(footer);
    footerTl.click = [this] { onFooterClick(); };
}

void VMiniGameOptionsDialog::updateList() {
    if (list)
        list->update();
}

void VMiniGameOptionsDialog::onFooterClick() {
    // Only the banner's wording changes for an empty text; the empty text itself is still what
    // gets copied.
    const std::string shown = clipboard.empty() ? "nothing" : clipboard;
    try {
        // The copy comes before the banner, so a copy that throws announces nothing. An exception
        // from either step ends in the debug log and doesn't reach the tap's caller.
        rt::Clipboard::shared()->setText(clipboard);
        if (game && game->external() && game->external()->device())
            game->external()->device()->showBanner("\"" + shown + "\" copied to clipboard");
    } catch (...) {
        log().debug("onFooterClick: ignored", Log::uncaughtText(std::current_exception()));
    }
}

void VMiniGameOptionsDialog::resize(double width, double height) {
    VMiniGameDialog::resize(width, height);
    if (list) {
        list->setPosition(innerL(), innerT());
        // The list stops one layoutGap short of the inner height, which keeps it apart from the
        // footer set at the inner bottom edge.
        list->resize(innerW(), innerH() - style().layoutGap);
    }
    if (footer) {
        // The width is set first because the centring below reads it back.
        footer->setWidth(innerW());
        footer->setX(innerL() + Spacing::integerHalf(innerW() - footer->width()));
        footer->setY(innerB());
    }
}

void VMiniGameOptionsDialog::dispose() {
    // The tap callback holds a bare this, so listening ends together with the dialog.
    footerTl.dispose();
    VMiniGameDialog::dispose();
}

} // namespace orvane
