/*
 * Gives the base crash report service its own named log.
 */
#include "orvane/multiplatform/errors/ErrorAPI.h"

namespace orvane {

Log& ErrorAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.errors.ErrorAPI"));
    return log;
}

} // namespace orvane
