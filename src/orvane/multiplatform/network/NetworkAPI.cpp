/*
 * Drops the listeners of the change signal on disposal, then lets the base class finish.
 */
#include "orvane/multiplatform/network/NetworkAPI.h"

namespace orvane {

void NetworkAPI::dispose() {
    signalChanged.removeAll();
    ExternalBaseAPI::dispose();
}

Log& NetworkAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.network.NetworkAPI"));
    return log;
}

} // namespace orvane
