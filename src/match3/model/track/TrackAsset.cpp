/*
 * Writes an asset's metrics as JSON and creates the change signal for the editor alone.
 */
#include "match3/model/track/TrackAsset.h"

#include "match3/model/story/StoryJSON.h"

namespace match3 {

TrackAsset::TrackAsset(bool isEditor) {
    if (isEditor)
        signalChanged = std::make_unique<rt::Signal<>>();
}

orvane::Value TrackAsset::toJSON() const {
    // Starts as an object, so an asset with only default metrics gives {} and not null.
    orvane::Value out = orvane::Value::object();
    if (w != 0)
        out["w"] = w;
    if (h != 0)
        out["h"] = h;
    if (s != 1)
        out["s"] = StoryJSON::write(s);
    if (tX != 0)
        out["tX"] = tX;
    if (tY != 0)
        out["tY"] = tY;
    return out;
}

} // namespace match3
