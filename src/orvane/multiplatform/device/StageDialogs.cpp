/*
 * Puts each dialog on the classic stage as a new object, an Alert, a Banner or a WebView, and
 * hands back the promise that tells its end. Alerts and banners are attached to the stage and then
 * let go, so this class keeps no pointer to them. Web views are also kept in webViews_ until their
 * closed signal fires, and that handler refers back to this object, so the destructor has to
 * detach it.
 */
#include "orvane/multiplatform/device/StageDialogs.h"

#include "orvane/display/Alert.h"
#include "orvane/display/Banner.h"
#include "orvane/webview/WebView.h"
#include "runtime/classic/Stage.h"

#include <algorithm>

namespace orvane {

namespace {

// Negative sizes are raised to 0 before the cast, since -1 would otherwise turn into 4294967295 as
// a 32-bit unsigned.
std::shared_ptr<Alert> alertOn(rt::classic::Stage& stage, int width, int height) {
    auto alert =
        std::make_shared<Alert>(static_cast<unsigned>(std::max(width, 0)), static_cast<unsigned>(std::max(height, 0)));
    alert->addTo(stage);
    return alert;
}

} // namespace

// The closed handlers hold a bare `this`. A view that something else keeps alive may close after
// this object has gone, and would then write to a destroyed webViews_.
StageDialogs::~StageDialogs() {
    for (const auto& view : webViews_)
        view->signalClosed.removeAll();
}

Promise<bool> StageDialogs::showAlert(const std::string& text, const std::string& title, const std::string& button,
                                      int width, int height) {
    return alertOn(stage_, width, height)->show(Markup(text), Markup(title), button);
}

DeviceDialogs::DismissibleAlert StageDialogs::showDismissibleAlert(const std::string& text, const std::string& title,
                                                                   const std::string& button, int width, int height) {
    auto alert = alertOn(stage_, width, height);
    // Held weakly so that a caller who keeps `dismiss` does not keep the alert alive; once the
    // alert has gone, calling it does nothing.
    std::weak_ptr<Alert> weak = alert;
    return {alert->show(Markup(text), Markup(title), button), [weak] {
                if (auto shown = weak.lock())
                    shown->dispose();
            }};
}

Promise<bool> StageDialogs::showConfirm(const std::string& text, const std::string& title, const std::string& accept,
                                        const std::string& reject, int width, int height) {
    return alertOn(stage_, width, height)->showConfirm(Markup(text), Markup(title), accept, reject);
}

Promise<std::string> StageDialogs::showSelect(const std::vector<std::string>& options, const std::string& text,
                                              const std::string& title, int width, int height) {
    return alertOn(stage_, width, height)->showOptions(options, Markup(text), Markup(title));
}

Promise<bool> StageDialogs::showBanner(const std::string& text, double seconds, bool clickToHide) {
    auto banner = std::make_shared<Banner>();
    banner->addTo(stage_);
    return banner->show(text, seconds, clickToHide);
}

Promise<bool> StageDialogs::showWebView(const std::string& url, int width, int height) {
    auto view = std::make_shared<WebView>(stage_);
    // Both sides must be given: 300 by 0 still leaves the automatic sizing on.
    if (width != 0 && height != 0) {
        view->autoSize = false;
        view->viewportWidth = width;
        view->viewportHeight = height;
    }
    Deferred<bool> closed;
    // Used for comparison alone. A shared pointer in the handler would make the view own itself
    // through its own signal.
    const WebView* raw = view.get();
    view->signalClosed.addOnce([this, raw, closed] {
        std::erase_if(webViews_, [raw](const auto& held) { return held.get() == raw; });
        closed.resolve(true);
    });
    // Stored before open, so that a view which closes during open finds its entry to remove
    // instead of leaving it behind for good.
    webViews_.push_back(view);
    view->open(url);
    return closed.promise();
}

} // namespace orvane
