// The network service of the facade's `network` slot: whether the device is online and on Wi-Fi,
// and a signal on every change. This base is never connected and never changes.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "runtime/signal/Signal.h"

namespace orvane {

class NetworkAPI : public ExternalBaseAPI {
public:
    // Answered at once from the last known state.
    virtual bool isConnected() const { return false; }
    virtual bool isConnectedWifi() const { return false; }

    // The new connected state, after every change.
    rt::Signal<bool> signalChanged;

    // Removes every listener of signalChanged.
    void dispose() override;

protected:
    Log& log() const override;
};

} // namespace orvane
