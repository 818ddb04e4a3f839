// No inbox.
#pragma once

#include "orvane/minigames/seams/IMiniGameMessages.h"

namespace orvane {

// Adds nothing but the inherited constructors, so it behaves as its base.
class NullMiniGameMessages : public IMiniGameMessages {
public:
    using IMiniGameMessages::IMiniGameMessages;
};

} // namespace orvane
