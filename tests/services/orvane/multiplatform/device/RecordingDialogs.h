// Test double of the native-stage dialogs: records every dialog asked for; banners go by
// themselves on the loop's clock after their seconds and a hide animation, the others wait for
// the test to answer them.
#pragma once

#include "orvane/multiplatform/device/DeviceDialogs.h"
#include "runtime/loop/Loop.h"

#include <string>
#include <vector>

namespace device_testing {

// Each call appends to shown before it returns, so a test can inspect a dialog that is still
// unanswered, in the order of the calls.
class RecordingDialogs : public orvane::DeviceDialogs {
public:
    // Added to the banner's own time: one shown for 3 s resolves after 3250 ms.
    static constexpr double HIDE_MS = 250;

    // The methods below fill this by position, so the order of the fields matters; those left out
    // keep their defaults.
    struct Shown {
        std::string kind;
        std::string text;
        std::vector<std::string> labels;
        int width = 0;
        int height = 0;
        double seconds = 0;
        bool clickToHide = false;
        bool dismissed = false;
    };

    orvane::Promise<bool> showAlert(const std::string& text, const std::string& title, const std::string& button,
                                    int width, int height) override {
        shown.push_back({"alert", text, {title, button}, width, height});
        return answer();
    }
    DismissibleAlert showDismissibleAlert(const std::string& text, const std::string& title, const std::string& button,
                                          int width, int height) override {
        shown.push_back({"alert", text, {title, button}, width, height});
        // The closure keeps an index because a later push may move the entries. It also keeps its
        // own copy of the deferred, taken after answer() has renewed it, so dismissing rejects
        // this alert even when another dialog has since replaced closed. It must not be called
        // once this object is gone.
        const std::size_t index = shown.size() - 1;
        orvane::Promise<bool> answered = answer();
        orvane::Deferred<bool> pending = closed;
        return {answered, [this, index, pending] {
                    shown[index].dismissed = true;
                    pending.reject(orvane::Reason("cancelled"));
                }};
    }
    orvane::Promise<bool> showConfirm(const std::string& text, const std::string& title, const std::string& accept,
                                      const std::string& reject, int width, int height) override {
        shown.push_back({"confirm", text, {title, accept, reject}, width, height});
        return answer();
    }
    orvane::Promise<std::string> showSelect(const std::vector<std::string>& options, const std::string& text,
                                            const std::string& title, int width, int height) override {
        auto labels = options;
        // The title goes first: options a and b under "Pick" are recorded as Pick, a, b.
        labels.insert(labels.begin(), title);
        shown.push_back({"select", text, labels, width, height});
        return selected.promise();
    }
    orvane::Promise<bool> showBanner(const std::string& text, double seconds, bool clickToHide) override {
        shown.push_back({"banner", text, {}, 0, 0, seconds, clickToHide});
        // Each banner has its own deferred, so banners can overlap and leave closed untouched.
        orvane::Deferred<bool> gone;
        rt::Loop::current().setTimeout(seconds * 1000 + HIDE_MS, [gone] { gone.resolve(true); });
        return gone.promise();
    }
    orvane::Promise<bool> showWebView(const std::string& url, int width, int height) override {
        shown.push_back({"webview", url, {}, width, height});
        return answer();
    }

    std::size_t count(const std::string& kind) const {
        std::size_t n = 0;
        for (const auto& dialog : shown)
            n += dialog.kind == kind;
        return n;
    }

    std::vector<Shown> shown;
    // Settles the last alert, confirmation or web view.
    orvane::Deferred<bool> closed;
    // Not renewed by showSelect(), unlike closed: after one answer, a later select is settled from
    // the start unless the test assigns a new deferred.
    orvane::Deferred<std::string> selected;

private:
    // A new deferred for each dialog. An earlier dialog still unanswered can then no longer be
    // settled through closed.
    orvane::Promise<bool> answer() {
        closed = orvane::Deferred<bool>();
        return closed.promise();
    }
};

} // namespace device_testing
