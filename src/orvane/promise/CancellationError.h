// The reason of a promise settled by cancel(): an error whose message is the cancellation reason.
#pragma once

#include <stdexcept>
#include <string>

namespace orvane {

class CancellationError : public std::runtime_error {
public:
    explicit CancellationError(const std::string& reason);
};

} // namespace orvane
