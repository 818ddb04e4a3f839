// The network service the app puts in the facade: the mobile one over the platform's
// network-information extension (on the desktop, connected unless started with --offline).
#pragma once

#include "orvane/multiplatform/network/NetworkAPIMobile.h"

namespace orvane {

class NetworkAPIAndroid : public NetworkAPIMobile {
public:
    explicit NetworkAPIAndroid(std::shared_ptr<rt::NetworkInfo> info = rt::NetworkInfo::shared())
        : NetworkAPIMobile(std::move(info)) {}

protected:
    Log& log() const override;
};

} // namespace orvane
