// The track view of an app without one: every move and load done at once.
#pragma once

#include "match3/controller/app/seams/IVCTrack.h"

namespace match3 {

class NullVCTrack : public IVCTrack {
public:
    void setAssetData(const orvane::Value&) override {}
    orvane::Promise<void> goToZone(const std::string&, double) override {
        return orvane::Promise<void>::resolvedWith();
    }
    orvane::Promise<void> loadTrackState(const orvane::Value&) override {
        return orvane::Promise<void>::resolvedWith();
    }
    void setTouchable(bool) override {}
};

} // namespace match3
