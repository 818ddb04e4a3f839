// The desktop's network information: always reachable over a non-cellular link, or never with the
// "offline" setting (the "--offline" switch). It has no change to report.
#pragma once

#include "runtime/native/NetworkInfo.h"

namespace rt {

class DesktopNetworkInfo : public NetworkInfo {
public:
    // Reads the "offline" setting of Settings::shared().
    DesktopNetworkInfo();
    explicit DesktopNetworkInfo(bool offline) : offline_(offline) {}

    bool isSupported() override { return true; }
    bool isReachable() override { return !offline_; }
    bool isCellular() override { return false; }

private:
    bool offline_;
};

} // namespace rt
