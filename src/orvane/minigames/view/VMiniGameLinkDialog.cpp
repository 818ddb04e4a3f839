/*
 * Offers load, overwrite and cancel for linking an account, with the first two labelled from the
 * remote and the local account. Their handlers look up the function at the time of the click, so
 * the buttons can be added before setup() supplies it. They have to be, for setup() labels only
 * buttons that already exist. resize() then shares the inner width among the buttons.
 */
#include "orvane/minigames/view/VMiniGameLinkDialog.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/layouts/Layout.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>
#include <cmath>

namespace orvane {

VMiniGameLinkDialog::VMiniGameLinkDialog() {
    classNames.push_back("small");
}

void VMiniGameLinkDialog::addLoad(const std::shared_ptr<Button>& button) {
    load = button;
    // Without a function the click still returns a promise, one that is already resolved.
    load->click = [this]() -> Promise<void> { return loadFn ? loadFn() : Promise<void>::resolvedWith(); };
    addButton(load);
}

void VMiniGameLinkDialog::addOverwrite(const std::shared_ptr<Button>& button) {
    overwrite = button;
    overwrite->click = [this]() -> Promise<void> {
        return overwriteFn ? overwriteFn() : Promise<void>::resolvedWith();
    };
    addButton(overwrite);
}

void VMiniGameLinkDialog::addCancel(const std::shared_ptr<Button>& button) {
    cancel = button;
    cancel->click = [this] { closeByUser(); };
    addButton(cancel);
}

std::string VMiniGameLinkDialog::display(const Value& account) const {
    return displayFn ? displayFn(account) : std::string();
}

void VMiniGameLinkDialog::setup(const UiHost::LinkDialog& data) {
    service = data.service;
    loadFn = data.loadFn;
    overwriteFn = data.overwriteFn;
    remote = data.remote;
    local = data.local;
    displayFn = data.displayFn;
    if (message && game) {
        // The service's name is translated first, then put into the translated sentence.
        const std::string name = game->lang.t("lib.login.services." + service);
        message->setText(game->lang.t("lib.login.linkConfirm", Value{{"service", name}}));
    }
    if (load)
        load->setTextLabel(display(remote));
    if (overwrite)
        overwrite->setTextLabel(display(local));
}

void VMiniGameLinkDialog::resize(double width, double height) {
    VMiniGameDialogMessage::resize(width, height);
    // Leaving here also keeps the division below away from a count of zero.
    if (!buttons || buttons->numChildren() == 0)
        return;
    const int n = buttons->numChildren();
    const double gap = style().layoutGap;
    // An inner width of 320 with a gap of 10 and three buttons gives 100 apiece.
    const double each = std::floor((innerW() - gap * (n - 1)) / n);
    for (int i = 0; i < n; ++i)
        setWidth(*buttons->getChildAt(i), std::max(0.0, each));
    if (buttons->layout)
        buttons->layout->update();
}

} // namespace orvane
