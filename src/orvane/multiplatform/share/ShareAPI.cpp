/*
 * Rejects every share with the cancelled error, whatever the arguments, as the answer of a service
 * without a share sheet.
 */
#include "orvane/multiplatform/share/ShareAPI.h"

#include "orvane/Err.h"

namespace orvane {

Promise<bool> ShareAPI::share(const std::string&, const std::optional<std::string>&,
                              std::shared_ptr<const rt::BitmapData>) {
    return Promise<bool>::rejectedWith(std::string(Err::CANCELLED));
}

} // namespace orvane
