// The system share sheet of the facade's `share` slot: a message with an optional link and image
// handed to another app. This base shares nothing and answers "cancelled".
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Promise.h"
#include "runtime/display/BitmapData.h"

#include <memory>
#include <optional>
#include <string>

namespace orvane {

class ShareAPI : public ExternalBaseAPI {
public:
    virtual bool isSupported() { return false; }
    // Resolves with true once shared; a refusal, a failure or no share sheet reject with "cancelled".
    virtual Promise<bool> share(const std::string& message, const std::optional<std::string>& url = std::nullopt,
                                std::shared_ptr<const rt::BitmapData> bitmapData = nullptr);
};

} // namespace orvane
