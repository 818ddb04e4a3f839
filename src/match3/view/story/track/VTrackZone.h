// The view of one zone of the track, 1440 track pixels wide and as high as the zone: the zone's
// painting in square tiles, in editor mode the editor's grid, the layer of its entities' displays
// kept in isometric depth order, and above it the layer of the editor's selection overlays. Entity
// views are added to it; it disposes them when it goes.
#pragma once

#include "match3/view/story/track/NullVTrackEntities.h"
#include "match3/view/ui/VContainer.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace orvane {
class Image;
}
namespace rt {
class Texture;
}

namespace match3 {

class CAssets;
class TrackEntity;
class TrackZone;
class VTrackEntity;

class VTrackZone : public VContainer {
public:
    static constexpr unsigned WIDTH = 1440;
    static constexpr unsigned BACKGROUND_TILESIZE = 1024;
    static constexpr unsigned BACKGROUND_TILEPADDING = 4;

    explicit VTrackZone(CMain* cmain);
    ~VTrackZone() override;

    std::shared_ptr<TrackZone> zone;
    std::shared_ptr<orvane::Container> vlayerBackgrounds;
    // Only when made in editor mode.
    std::shared_ptr<orvane::Container> vlayerGrid;
    std::shared_ptr<orvane::Container> vlayerEntities;
    std::shared_ptr<orvane::Container> vlayerInfo;
    // In tile order; a tile that did not load leaves its place null and empty.
    std::vector<std::shared_ptr<orvane::Image>> vbackgrounds;
    // In the order added.
    std::vector<std::shared_ptr<VTrackEntity>> ventities;
    std::map<const TrackEntity*, std::shared_ptr<VTrackEntity>> ventitiesByEntity;
    std::map<const rt::DisplayObject*, std::shared_ptr<VTrackEntity>> ventitiesByDisplay;

    // The tiles, a view per entity in the zone's order, then the depth order.
    void setup(std::shared_ptr<TrackZone> value);
    using VContainer::setup;
    void resize(double width, double height) override;

    // The number of background tiles of a zone that high.
    static unsigned getNbTiles(std::uint64_t height);
    // Where tile i stands: every tile after the first overlaps the one above by the padding.
    static double tileY(unsigned tile);

    // Throws "Entity " + id + " already in scene" for an id that has a view here.
    std::shared_ptr<VTrackEntity> addEntity(const std::shared_ptr<TrackEntity>& entity);
    // The view's display made from its state and put in front of the others; no re-sort.
    void addVEntity(const std::shared_ptr<VTrackEntity>& ventity);
    // Taken out and disposed.
    void removeVEntity(const std::shared_ptr<VTrackEntity>& ventity);
    std::shared_ptr<VTrackEntity> getVEntity(std::string_view id) const;
    // In the order given; entities without a view here are left out.
    std::vector<std::shared_ptr<VTrackEntity>>
    getVEntities(const std::vector<std::shared_ptr<TrackEntity>>& entities) const;
    std::shared_ptr<VTrackEntity> getVEntityByDisplay(const rt::DisplayObject* display) const;

    // The entity layer re-sorted: wider ones behind first, then by depth.
    void updateZ();
    // Negative when a is drawn behind b, positive in front, 0 for no order.
    static int compareDepth(const VTrackEntity& a, const VTrackEntity& b);
    static int compareWidth(const VTrackEntity& a, const VTrackEntity& b);

    // Every entity view disposed, last added first, and the tiles released.
    void cleanup() override;

private:
    IVTrackEntities& entityViews();
    void layoutTiles();
    void onZoneChanged();

    NullVTrackEntities standIn_;
    // The app's registry may go before the display tree that holds this view.
    std::weak_ptr<CAssets> registry_;
    std::vector<std::shared_ptr<rt::Texture>> claimedTiles_;
    std::shared_ptr<rt::Texture> gridCell_;
    bool gridLooked_ = false;
    std::vector<VTrackEntity*> order_;
    std::vector<VTrackEntity*> scratch_;
    std::vector<std::pair<const rt::DisplayObject*, std::uint32_t>> ranks_;
    rt::SlotId zoneChanged_ = 0;
    std::weak_ptr<rt::Signal<>> modeSignal_;
    rt::SlotId modeSlot_ = 0;
};

} // namespace match3
