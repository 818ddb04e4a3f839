// What the app controller and its asset registry ask of the track view-controller: the asset
// table of "track/assets", moving the view to a zone, loading what an entity state shows, and
// whether the view takes touches. The story views implement it; NullVCTrack stands in.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <optional>
#include <string>

namespace match3 {

class IVCTrack {
public:
    virtual ~IVCTrack() = default;

    virtual void setAssetData(const orvane::Value& assets) = 0;
    // The asset table as "track/assets" holds it, for the editor to save; null when there is none.
    virtual orvane::Value getAssetData() const { return nullptr; }
    // Whether the table setAssetData took lists the file; none while no table was taken.
    virtual std::optional<bool> listsAsset(const std::string&) const { return std::nullopt; }
    // Duration 0 moves at once.
    virtual orvane::Promise<void> goToZone(const std::string& zoneId, double duration) = 0;
    // The picture or skeleton the state names; a missing file rejects.
    virtual orvane::Promise<void> loadTrackState(const orvane::Value& state) = 0;
    // No-op while there is no track view.
    virtual void setTouchable(bool touchable) = 0;
    virtual void dispose() {}
};

} // namespace match3
