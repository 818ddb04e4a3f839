// The system share sheet: hands a text, with an image when there is one, to another app of the
// player's choice. The outcome arrives as a loop event. This base is "not available".
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {

class ShareSheet {
public:
    struct Outcome {
        enum class Kind { Completed, Cancelled, Failed };
        Kind kind = Kind::Completed;
        std::string error; // what the platform said of a failure
    };

    ShareSheet() = default;
    virtual ~ShareSheet() = default;
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;

    virtual bool isSupported() { return false; }
    // The outcome arrives through the outcome listeners; no image for a text-only share.
    virtual void share(const std::string& /*text*/, std::shared_ptr<const BitmapData> /*image*/) {}

    SlotId addOutcomeListener(std::function<void(const Outcome&)> listener) {
        return outcome_.add(std::move(listener));
    }
    void removeOutcomeListener(SlotId id) { outcome_.remove(id); }
    std::size_t listenerCount() const { return outcome_.numListeners(); }

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<ShareSheet> shared();
    static void setShared(std::shared_ptr<ShareSheet> sheet);

protected:
    // Stand-ins call this from a loop event.
    void dispatchOutcome(const Outcome& outcome) { outcome_.dispatch(outcome); }

private:
    Signal<const Outcome&> outcome_;
};

} // namespace rt
