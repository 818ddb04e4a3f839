// The track view of an app without one: every move and load done at once; the asset table is kept
// as it was given.
#pragma once

#include "match3/controller/app/seams/IVCTrack.h"

namespace match3 {

class NullVCTrack : public IVCTrack {
public:
    void setAssetData(const orvane::Value& assets) override { assets_ = assets; }
    orvane::Value getAssetData() const override { return assets_; }
    orvane::Promise<void> goToZone(const std::string&, double) override {
        return orvane::Promise<void>::resolvedWith();
    }
    orvane::Promise<void> loadTrackState(const orvane::Value&) override {
        return orvane::Promise<void>::resolvedWith();
    }
    void setTouchable(bool) override {}

private:
    orvane::Value assets_;
};

} // namespace match3
