// The network service over the network-information extension: the last known reachability and
// connection kind, read once at start and again at each change the extension reports.
#pragma once

#include "orvane/multiplatform/network/NetworkAPI.h"
#include "runtime/native/NetworkInfo.h"

#include <memory>

namespace orvane {

class NetworkAPIMobile : public NetworkAPI {
public:
    // Without the extension on this device, connected and on Wi-Fi for good.
    explicit NetworkAPIMobile(std::shared_ptr<rt::NetworkInfo> info = rt::NetworkInfo::shared());
    ~NetworkAPIMobile() override;

    bool isConnected() const override { return isConnected_; }
    // Connected and not on mobile data.
    bool isConnectedWifi() const override { return isConnectedWifi_; }

    // Stops listening to the extension.
    void dispose() override;

protected:
    Log& log() const override;

private:
    void update();
    void onChange();
    void stopListening();

    std::shared_ptr<rt::NetworkInfo> info_;
    rt::SlotId listener_ = 0;
    bool isConnected_ = true;
    bool isConnectedWifi_ = true;
};

} // namespace orvane
