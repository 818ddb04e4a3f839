// No notifications: nothing planned, the switch stays off, and lives changes plan nothing.
#pragma once

#include "match3/controller/app/seams/ICPush.h"

namespace match3 {

class NullCPush : public ICPush {
public:
    using ICPush::ICPush;

    void start() override {}
    bool enabled() const override { return false; }
    void setEnabled(bool) override {}
    void test() override {}
    void lives() override {}
};

} // namespace match3
