/*
 * Builds and maintains the display layers of one zone. Setup claims the background tiles, makes a
 * view for each entity and listens to the zone; a change then resizes the layers, lets the entity
 * views apply their state and sorts them again. The list of views and the two maps, by entity and
 * by display, are changed together when a view comes or goes, and the depth sort finds its views
 * through the display map. Adding a view does not sort, so updateZ has to follow for the depth
 * order to hold. Cleanup undoes the subscriptions, the views and the tile claims.
 */
#include "match3/view/story/track/VTrackZone.h"

#include "match3/view/story/track/DepthSort.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "orvane/scene/display/Image.h"
#include "runtime/display/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace match3 {

namespace {

// Each tile texture is drawn 1440 track pixels wide.
constexpr double TILE_SCALE = static_cast<double>(VTrackZone::WIDTH) / VTrackZone::BACKGROUND_TILESIZE;

int signOf(double value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

int signOf(std::int64_t value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

} // namespace

VTrackZone::VTrackZone(CMain* cmain)
    : VContainer(cmain), vlayerBackgrounds(std::make_shared<orvane::Container>()),
      vlayerEntities(std::make_shared<orvane::Container>()), vlayerInfo(std::make_shared<orvane::Container>()),
      standIn_(cmain) {
    // The order of the addChild calls is the stacking order: backgrounds, the grid if there is
    // one, entities, then overlays.
    addChild(vlayerBackgrounds);
    vlayerBackgrounds->setTouchable(false);
    // The grid layer exists only if editor mode was on at construction; a later switch of the mode
    // just shows or hides a layer already made.
    if (VTrack::EDITOR_MODE) {
        vlayerGrid = std::make_shared<orvane::Container>();
        vlayerGrid->setTouchable(false);
        addChild(vlayerGrid);
        if (VTrack::signalEditorModeChanged) {
            modeSignal_ = VTrack::signalEditorModeChanged;
            // The slot captures the grid weakly and not the zone, so a signal that comes after the
            // layer is gone does nothing.
            modeSlot_ = VTrack::signalEditorModeChanged->add([grid = std::weak_ptr<orvane::Container>(vlayerGrid)] {
                if (auto layer = grid.lock())
                    layer->setVisible(VTrack::EDITOR_MODE);
            });
        }
    }
    addChild(vlayerEntities);
    addChild(vlayerInfo);
    // The overlays only show; touches go to the entities.
    vlayerInfo->setTouchable(false);
}

// Both listeners are removed here too, for a view destroyed without a cleanup. The zone's slot
// captures this, so leaving it registered would call into a destroyed object.
VTrackZone::~VTrackZone() {
    if (zone && zoneChanged_)
        zone->signalChanged.remove(zoneChanged_);
    if (auto signal = modeSignal_.lock())
        signal->remove(modeSlot_);
}

// Without an app, or with one that offers no entity views, the zone uses its own standIn_, so
// callers get a valid reference in each case.
IVTrackEntities& VTrackZone::entityViews() {
    if (IVTrackEntities* views = cmain ? IVTrackEntities::of(*cmain) : nullptr)
        return *views;
    return standIn_;
}

unsigned VTrackZone::getNbTiles(std::uint64_t height) {
    return CAssets::zoneTileCount(height);
}

double VTrackZone::tileY(unsigned tile) {
    // The padding of 4 texture pixels is 5.625 track pixels at the scale of 1.40625, and it is
    // taken off once, not per tile: tile 1 stands at 1434.375 and tile 2 at 2874.375.
    return tile == 0 ? 0 : tile * static_cast<double>(WIDTH) - BACKGROUND_TILEPADDING * TILE_SCALE;
}

// Meant for a view that holds no tiles or entity views yet: those of an earlier zone stay until
// cleanup. A null zone only ends the subscription to the former one.
void VTrackZone::setup(std::shared_ptr<TrackZone> value) {
    if (zone && zoneChanged_)
        zone->signalChanged.remove(zoneChanged_);
    zoneChanged_ = 0;
    zone = std::move(value);
    if (!zone)
        return;
    if (cmain && cmain->cassets) {
        registry_ = cmain->cassets;
        for (const auto& texture : cmain->cassets->getTrackZoneBackgrounds(*zone)) {
            std::shared_ptr<orvane::Image> tile;
            if (texture) {
                cmain->cassets->claim(texture);
                // Recorded so that cleanup can release exactly the textures claimed here.
                claimedTiles_.push_back(texture);
                tile = std::make_shared<orvane::Image>(texture);
                tile->setTouchable(false);
                vlayerBackgrounds->addChild(tile);
            }
            // Pushed even when null, so that an index in vbackgrounds remains the tile number that
            // tileY expects.
            vbackgrounds.push_back(std::move(tile));
        }
    }
    layoutTiles();
    // Runs over a copy, so a change to the zone's list while views are being made cannot
    // invalidate the loop.
    for (const auto& entity : std::vector<std::shared_ptr<TrackEntity>>(zone->entities))
        if (entity)
            addEntity(entity);
    updateZ();
    // Subscribed last, so a change signalled during the build does not reach a half-built view.
    zoneChanged_ = zone->signalChanged.add([this] { onZoneChanged(); });
}

// Existing views read their state again, but none is added or removed here. The sort comes last
// because it depends on the positions and sizes the states have just set.
void VTrackZone::onZoneChanged() {
    if (!zone)
        return;
    resize(WIDTH, zone->height);
    for (const auto& ventity : ventities)
        ventity->applyState();
    updateZ();
}

void VTrackZone::resize(double width, double height) {
    VContainer::resize(width, height);
    layoutTiles();
}

void VTrackZone::layoutTiles() {
    for (unsigned i = 0; i < vbackgrounds.size(); ++i)
        if (const auto& tile = vbackgrounds[i]) {
            tile->setScale(TILE_SCALE);
            tile->setPosition(0, tileY(i));
        }
    if (!vlayerGrid)
        return;
    // The grid is rebuilt whole on each layout, since its number of rows follows the height.
    vlayerGrid->removeChildren(0, -1, true);
    // Looked up once: the editor's atlas is loaded before its zones, or not at all.
    if (!gridLooked_) {
        gridLooked_ = true;
        if (cmain && cmain->cassets)
            gridCell_ = cmain->cassets->getAtlasTexture(CAssets::EDITOR_ATLAS, CAssets::EDITOR_GRID_TILE);
    }
    const auto& cell = gridCell_;
    // A cell without width or height would keep the loops below from advancing.
    if (!cell || cell->width() <= 0 || cell->height() <= 0)
        return;
    const double height = h() > 0 ? h() : 0;
    // A cell is placed whenever its top left corner lies inside, so the last ones may stick out:
    // cells 100 wide need 15 columns for 1440.
    for (double y = 0; y < height; y += cell->height())
        for (double x = 0; x < WIDTH; x += cell->width()) {
            auto image = std::make_shared<orvane::Image>(cell);
            image->setPosition(x, y);
            vlayerGrid->addChild(image);
        }
    vlayerGrid->setVisible(VTrack::EDITOR_MODE);
}

std::shared_ptr<VTrackEntity> VTrackZone::addEntity(const std::shared_ptr<TrackEntity>& entity) {
    // Checked before the view is made, so a duplicate id leaves the zone unchanged. The entity
    // must not be null.
    if (getVEntity(entity->id))
        throw std::runtime_error("Entity " + entity->id + " already in scene");
    auto ventity = entityViews().createVEntity(entity);
    addVEntity(ventity);
    return ventity;
}

void VTrackZone::addVEntity(const std::shared_ptr<VTrackEntity>& ventity) {
    ventity->vzone = this;
    // Has to come before the maps are filled, since it makes the display that serves as a key.
    ventity->setupDisplay();
    ventity->add(*vlayerEntities);
    ventities.push_back(ventity);
    if (ventity->entity)
        ventitiesByEntity[ventity->entity.get()] = ventity;
    if (ventity->display)
        ventitiesByDisplay[ventity->display.get()] = ventity;
}

void VTrackZone::removeVEntity(const std::shared_ptr<VTrackEntity>& given) {
    // The argument may be an element of the list.
    const std::shared_ptr<VTrackEntity> ventity = given;
    // A view that is not in this zone is left alone and not disposed.
    const auto it = std::find(ventities.begin(), ventities.end(), ventity);
    if (it == ventities.end())
        return;
    ventities.erase(it);
    if (ventity->entity) {
        const auto byEntity = ventitiesByEntity.find(ventity->entity.get());
        // The entry may by now belong to another view of the same entity, which must keep it.
        if (byEntity != ventitiesByEntity.end() && byEntity->second == ventity)
            ventitiesByEntity.erase(byEntity);
    }
    if (ventity->display)
        ventitiesByDisplay.erase(ventity->display.get());
    ventity->remove();
    ventity->dispose();
    // Cleared last, so the view can still reach its zone during remove and dispose.
    ventity->vzone = nullptr;
}

std::shared_ptr<VTrackEntity> VTrackZone::getVEntity(std::string_view id) const {
    for (const auto& ventity : ventities)
        if (ventity->entity && ventity->entity->id == id)
            return ventity;
    return nullptr;
}

std::vector<std::shared_ptr<VTrackEntity>>
VTrackZone::getVEntities(const std::vector<std::shared_ptr<TrackEntity>>& entities) const {
    std::vector<std::shared_ptr<VTrackEntity>> views;
    for (const auto& entity : entities)
        if (const auto it = ventitiesByEntity.find(entity.get()); entity && it != ventitiesByEntity.end())
            views.push_back(it->second);
    return views;
}

std::shared_ptr<VTrackEntity> VTrackZone::getVEntityByDisplay(const rt::DisplayObject* display) const {
    const auto it = ventitiesByDisplay.find(display);
    return it != ventitiesByDisplay.end() ? it->second : nullptr;
}

int VTrackZone::compareWidth(const VTrackEntity& a, const VTrackEntity& b) {
    // The difference is b minus a, so the wider one sorts first: widths 300 and 100 give -1. With
    // 64 bits the subtraction cannot overflow.
    return signOf(static_cast<std::int64_t>(b.scaledWidth) - static_cast<std::int64_t>(a.scaledWidth));
}

int VTrackZone::compareDepth(const VTrackEntity& a, const VTrackEntity& b) {
    // A difference in layer decides before any position is looked at: layers 0 and 2 give -1, so a
    // is behind.
    const auto layer = static_cast<std::int32_t>(static_cast<std::uint32_t>(a.layer - b.layer));
    if (layer != 0)
        return layer < 0 ? -1 : 1;
    // Within one area, p becomes the view with the smaller y. The sign s turns the result back
    // into the order of a and b after a swap; across areas p stays a.
    const VTrackEntity* p = &a;
    const VTrackEntity* q = &b;
    double s = -1;
    if (a.area == b.area && b.y < a.y) {
        p = &b;
        q = &a;
        s = 1;
    }
    const int byY = signOf(static_cast<std::int64_t>(a.y) - b.y);
    // The top of p is at or below the bottom of q, so they cannot overlap and y alone decides. A p
    // at y 500 and 100 high against a q at y 400 is such a case.
    if (static_cast<std::int64_t>(p->y) - static_cast<std::int64_t>(p->scaledHeight) >= q->y)
        return byY;
    const double dx = (q->x + q->tipX) - (p->x + p->tipX);
    const double pt = p->y + p->tipY;
    const double qt = q->y + q->tipY;
    const std::int64_t halfP = p->scaledWidth / 2;
    const std::int64_t halfQ = q->scaledWidth / 2;
    if (dx >= 0) {
        // Where the widths overlap, the tip of q is compared with a line that goes up the screen
        // from the tip of p. At dx 0 only the tips count: pt 100 and qt 140 with s -1 give -1, so
        // a is behind.
        if (p->x + halfP > q->x - halfQ)
            return signOf(s * (qt - (pt - VTrackEntity::ISO_RATIO * dx)));
        return byY;
    }
    // The mirrored case: dx is negative here, so adding the product again moves the line up with
    // distance.
    if (p->x - halfP < q->x + halfQ)
        return signOf(s * (qt - (pt + VTrackEntity::ISO_RATIO * dx)));
    return byY;
}

// Depth is judged pair by pair from overlaps, which need not give a transitive order, so
// compareDepth is not handed to the layer's sort. The order is worked out on a list first and then
// turned into ranks.
void VTrackZone::updateZ() {
    order_.clear();
    for (const auto& child : vlayerEntities->children())
        if (const auto it = ventitiesByDisplay.find(child.get()); it != ventitiesByDisplay.end())
            order_.push_back(it->second.get());
    const auto width = [](const VTrackEntity* a, const VTrackEntity* b) { return compareWidth(*a, *b); };
    const auto depth = [](const VTrackEntity* a, const VTrackEntity* b) { return compareDepth(*a, *b); };
    DepthSort::sort(order_, scratch_, width);
    DepthSort::sort(order_, scratch_, depth);
    // The layer takes that order through a consistent comparison of ranks; displays of no view
    // (none are expected) stay behind.
    ranks_.clear();
    // Ranks start at 1, leaving 0 for a display that has no view.
    for (std::size_t i = 0; i < order_.size(); ++i)
        ranks_.emplace_back(order_[i]->display.get(), static_cast<std::uint32_t>(i + 1));
    // Sorted by display address for the binary search below. The search pairs the display with 0,
    // lower than any stored rank, so it lands on that display's own entry.
    std::sort(ranks_.begin(), ranks_.end());
    const auto rank = [this](const rt::DisplayObject& display) -> std::uint32_t {
        const auto it = std::lower_bound(ranks_.begin(), ranks_.end(), std::pair{&display, std::uint32_t(0)});
        return it != ranks_.end() && it->first == &display ? it->second : 0;
    };
    vlayerEntities->sortChildren(
        [&rank](const rt::DisplayObject& a, const rt::DisplayObject& b) { return rank(a) < rank(b); });
}

void VTrackZone::cleanup() {
    if (zone && zoneChanged_)
        zone->signalChanged.remove(zoneChanged_);
    zoneChanged_ = 0;
    if (auto signal = modeSignal_.lock())
        signal->remove(modeSlot_);
    modeSignal_.reset();
    // Each removal shortens the list, so the loop ends once the last view is disposed.
    while (!ventities.empty())
        removeVEntity(ventities.back());
    ventitiesByEntity.clear();
    ventitiesByDisplay.clear();
    if (auto assets = registry_.lock())
        for (const auto& texture : claimedTiles_)
            assets->unclaim(texture);
    claimedTiles_.clear();
    VContainer::cleanup();
}

} // namespace match3
