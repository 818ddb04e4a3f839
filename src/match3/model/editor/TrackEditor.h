// The model behind the Zones tab: the track, its top sheet and one sheet per zone in track order.
#pragma once

#include "runtime/signal/Signal.h"

#include <memory>
#include <vector>

namespace utils {
class Properties;
}

namespace match3 {

class Track;

class TrackEditor {
public:
    std::shared_ptr<Track> track;
    std::shared_ptr<utils::Properties> properties;
    std::vector<std::shared_ptr<utils::Properties>> zones;
    // A zone sheet dispatched here is appended to the Zones panel.
    rt::Signal<const std::shared_ptr<utils::Properties>&> signalZoneAdded;
};

} // namespace match3
