// The network-information extension: reachability, mobile data, and a change event delivered as
// a loop event. This base is the "not available" extension; shared() is the desktop one.
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>

namespace rt {

class NetworkInfo {
public:
    NetworkInfo() = default;
    virtual ~NetworkInfo() = default;
    NetworkInfo(const NetworkInfo&) = delete;
    NetworkInfo& operator=(const NetworkInfo&) = delete;

    virtual bool isSupported() { return false; }
    virtual bool isReachable() { return false; }
    // On a mobile-data (cellular) connection.
    virtual bool isCellular() { return false; }

    // Called after each change of reachability or connection kind; the listener reads the state.
    virtual SlotId addChangeListener(std::function<void()> listener);
    virtual void removeChangeListener(SlotId id);

    // The extension of this process: a DesktopNetworkInfo unless one was set.
    static std::shared_ptr<NetworkInfo> shared();
    static void setShared(std::shared_ptr<NetworkInfo> info);

protected:
    // Runs the listeners now; stand-ins call it from a loop event.
    void dispatchChange() { changed_.dispatch(); }
    std::size_t changeListenerCount() const { return changed_.numListeners(); }

private:
    Signal<> changed_;
};

} // namespace rt
