// The metrics of one asset file, shared by every entity that shows it: its size at scale 1, the
// scale it is drawn at and its ground tip, the point where it meets the ground.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>

namespace match3 {

class TrackAsset {
public:
    // Only the story editor edits the metrics and so needs signalChanged.
    explicit TrackAsset(bool isEditor = false);
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;

    std::string file;
    unsigned w = 0;
    unsigned h = 0;
    double s = 1;
    // Offsets in unscaled pixels from the anchor at the bottom centre.
    int tX = 0;
    int tY = 0;
    // Null outside the story editor.
    std::unique_ptr<rt::Signal<>> signalChanged;

    // "w", "h", "s", "tX", "tY" in that order, each only when it is not its default.
    orvane::Value toJSON() const;
};

} // namespace match3
