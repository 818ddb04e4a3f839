// The entity views of an app without a track view-controller: the kind the file asks for, and
// nothing loaded.
#pragma once

#include "match3/view/story/track/IVTrackEntities.h"

namespace match3 {

class NullVTrackEntities : public IVTrackEntities {
public:
    explicit NullVTrackEntities(CMain* cmain) : cmain_(cmain) {}

    std::shared_ptr<VTrackEntity> createVEntity(const std::shared_ptr<TrackEntity>& entity) override;
    const TrackStateAssets* loadedAssets(std::string_view) const override { return nullptr; }

private:
    CMain* cmain_;
};

} // namespace match3
