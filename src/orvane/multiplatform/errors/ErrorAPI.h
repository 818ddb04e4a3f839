// The crash report service of the facade's `error` slot: the report a crash of an earlier run
// left. This base has none.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

#include <optional>
#include <string>

namespace orvane {

class ErrorAPI : public ExternalBaseAPI {
public:
    // The pending report as text, or none.
    virtual std::optional<std::string> getPendingException() { return std::nullopt; }

protected:
    Log& log() const override;
};

} // namespace orvane
