/*
 * Hands the reason to std::runtime_error, which keeps it for what().
 */
#include "orvane/promise/CancellationError.h"

namespace orvane {

CancellationError::CancellationError(const std::string& reason) : std::runtime_error(reason) {}

} // namespace orvane
