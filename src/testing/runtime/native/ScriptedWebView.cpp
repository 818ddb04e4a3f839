/*
 * Nothing is really loaded: an address that passes the disposed and SystemBrowser::isAllowed
 * checks is recorded, while a disallowed one sends a kRefused error.
 */
#include "testing/runtime/native/ScriptedWebView.h"

#include "runtime/classic/SystemBrowser.h"

namespace rt {

bool ScriptedWebView::loadURL(const std::string& url) {
    if (disposed())
        return false;
    if (!SystemBrowser::isAllowed(url)) {
        sendError("not available", kRefused);
        return false;
    }
    loaded_.push_back(url);
    return true;
}

void ScriptedWebView::dispose() {
    // Repeated calls are counted too.
    ++disposeCount_;
    NativeWebView::dispose();
}

} // namespace rt
