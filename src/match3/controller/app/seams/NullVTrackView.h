// The main screen's track view of an app without a story: an empty container, chosen by the app
// for an empty factory entry.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "orvane/scene/containers/Container.h"

namespace match3 {

class NullVTrackView : public orvane::Container, public IVTrackView {
public:
    void setupTrack(std::shared_ptr<Player>, std::shared_ptr<Track>) override {}
};

} // namespace match3
