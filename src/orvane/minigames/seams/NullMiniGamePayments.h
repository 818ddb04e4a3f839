// No store: nothing to read and no shop to open.
#pragma once

#include "orvane/minigames/seams/IMiniGamePayments.h"

namespace orvane {

class NullMiniGamePayments : public IMiniGamePayments {
public:
    using IMiniGamePayments::IMiniGamePayments;

    void init() override {}
    void initAfterConnect() override {}
    Promise<void> showPayments() override { return Promise<void>::resolvedWith(); }
};

} // namespace orvane
