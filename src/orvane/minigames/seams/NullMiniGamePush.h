// No notifications: nothing planned, and the switch stays off.
#pragma once

#include "orvane/minigames/seams/IMiniGamePush.h"

namespace orvane {

class NullMiniGamePush : public IMiniGamePush {
public:
    using IMiniGamePush::IMiniGamePush;

    void start() override {}
    bool enabled() const override { return false; }
    void setEnabled(bool) override {}
    void test() override {}
};

} // namespace orvane
