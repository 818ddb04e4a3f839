/*
 * Gives the Android network service a log class of its own.
 */
#include "orvane/multiplatform/network/NetworkAPIAndroid.h"

namespace orvane {

Log& NetworkAPIAndroid::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.network.NetworkAPIAndroid"));
    return log;
}

} // namespace orvane
