// The track of an app without one: the zones go nowhere.
#pragma once

#include "match3/controller/app/seams/ICTrack.h"

namespace match3 {

class NullCTrack : public ICTrack {
public:
    void setZonesData(const orvane::Value&) override {}
};

} // namespace match3
