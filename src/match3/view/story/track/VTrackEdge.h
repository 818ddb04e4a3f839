// A cloud edge of the track: the clouds picture above the zones, or flipped below them, each
// reaching OVERLAP track pixels over the zone next to it.
#pragma once

#include "match3/view/ui/VContainer.h"

#include <memory>

namespace orvane {
class Image;
}

namespace match3 {

class VTrackEdge : public VContainer {
public:
    static constexpr double OVERLAP = 180;

    // Throws std::logic_error when the asset registry holds no clouds.
    VTrackEdge(CMain* cmain, bool top);

    const bool top;
    std::shared_ptr<orvane::Image> clouds;

    // The picture w wide and h + OVERLAP high: from the top down past the bottom for the upper
    // edge, from above the top down to the bottom, upside down, for the lower one.
    void resize(double width, double height) override;
};

} // namespace match3
