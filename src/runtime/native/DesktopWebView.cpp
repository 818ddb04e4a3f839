#include "runtime/native/DesktopWebView.h"

#include "runtime/classic/SystemBrowser.h"

namespace rt {

bool DesktopWebView::loadURL(const std::string& url) {
    if (disposed())
        return false;
    if (!SystemBrowser::isAllowed(url)) {
        sendError("not available", kRefused);
        return false;
    }
    if (!SystemBrowser::open(url)) {
        sendError("not available", kNotAvailable);
        return false;
    }
    sendLocationChanging(url);
    sendComplete(url);
    return true;
}

} // namespace rt
