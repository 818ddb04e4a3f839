// What the zone and entity views ask of the track view-controller: a view of the right kind for an
// entity, and what the last load of a file gave. NullVTrackEntities stands in when the app has no
// such view-controller.
#pragma once

#include <memory>
#include <string_view>

namespace match3 {

class CMain;
class TrackEntity;
class VTrackEntity;
struct TrackStateAssets;

class IVTrackEntities {
public:
    virtual ~IVTrackEntities() = default;

    // Set up with the entity; its display comes when a zone view adds it.
    virtual std::shared_ptr<VTrackEntity> createVEntity(const std::shared_ptr<TrackEntity>& entity) = 0;
    // Null when the file has not been loaded.
    virtual const TrackStateAssets* loadedAssets(std::string_view file) const = 0;

    // The app's track view-controller when it is one; null otherwise.
    static IVTrackEntities* of(const CMain& cmain);
};

} // namespace match3
