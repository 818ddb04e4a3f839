// The desktop's web view: it cannot show a page inside the window, so it hands an https address
// to the system browser (refusing any other) and reports the page as loaded, titled by its address.
#pragma once

#include "runtime/native/NativeWebView.h"

namespace rt {

class DesktopWebView : public NativeWebView {
public:
    bool isSupported() const override { return true; }
    bool loadURL(const std::string& url) override;
};

} // namespace rt
