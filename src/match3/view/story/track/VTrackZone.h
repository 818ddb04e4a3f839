// The view of one zone of the track, 1440 track pixels wide and as high as the zone: the layer of
// its entities' displays and above it the layer of the editor's selection overlays. Entity views
// are added to it; it disposes them when it goes.
#pragma once

#include "match3/view/ui/VContainer.h"

#include <memory>
#include <string_view>
#include <vector>

namespace match3 {

class TrackZone;
class VTrackEntity;

class VTrackZone : public VContainer {
public:
    static constexpr unsigned WIDTH = 1440;

    explicit VTrackZone(CMain* cmain);
    ~VTrackZone() override;

    std::shared_ptr<TrackZone> zone;
    std::shared_ptr<orvane::Container> vlayerEntities;
    std::shared_ptr<orvane::Container> vlayerInfo;
    // In the order added.
    std::vector<std::shared_ptr<VTrackEntity>> ventities;

    void setup(std::shared_ptr<TrackZone> value);
    using VContainer::setup;

    // The view's display made from its state and put in front of the others.
    void addVEntity(const std::shared_ptr<VTrackEntity>& ventity);
    // Taken out and disposed.
    void removeVEntity(const std::shared_ptr<VTrackEntity>& ventity);
    std::shared_ptr<VTrackEntity> getVEntity(std::string_view id) const;
    std::shared_ptr<VTrackEntity> getVEntityByDisplay(const rt::DisplayObject* display) const;

    // Every entity view disposed, last added first.
    void cleanup() override;
};

} // namespace match3
