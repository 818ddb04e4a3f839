// Test double of the web view: it refuses what the desktop refuses, records the addresses loaded,
// and fires the location-changing, complete and error events the test asks for on the loop.
#pragma once

#include "runtime/native/NativeWebView.h"

#include <string>
#include <vector>

namespace rt {

class ScriptedWebView : public NativeWebView {
public:
    bool isSupported() const override { return true; }
    bool loadURL(const std::string& url) override;
    void dispose() override;

    void fireLocationChanging(std::string url) { sendLocationChanging(std::move(url)); }
    void fireComplete(std::string title) { sendComplete(std::move(title)); }
    void fireError(std::string text, int id) { sendError(std::move(text), id); }

    // Every address accepted, in order.
    const std::vector<std::string>& loaded() const { return loaded_; }
    int disposeCount() const { return disposeCount_; }

private:
    std::vector<std::string> loaded_;
    int disposeCount_ = 0;
};

} // namespace rt
