#include "match3/view/story/track/VTrackZone.h"

#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEntity.h"

#include <algorithm>

namespace match3 {

VTrackZone::VTrackZone(CMain* cmain)
    : VContainer(cmain), vlayerEntities(std::make_shared<orvane::Container>()),
      vlayerInfo(std::make_shared<orvane::Container>()) {
    addChild(vlayerEntities);
    addChild(vlayerInfo);
    // The overlays only show; touches go to the entities.
    vlayerInfo->setTouchable(false);
}

VTrackZone::~VTrackZone() = default;

void VTrackZone::setup(std::shared_ptr<TrackZone> value) {
    zone = std::move(value);
}

void VTrackZone::addVEntity(const std::shared_ptr<VTrackEntity>& ventity) {
    ventity->vzone = this;
    ventity->setupDisplay();
    ventity->add(*vlayerEntities);
    ventities.push_back(ventity);
}

void VTrackZone::removeVEntity(const std::shared_ptr<VTrackEntity>& ventity) {
    const auto it = std::find(ventities.begin(), ventities.end(), ventity);
    if (it == ventities.end())
        return;
    ventities.erase(it);
    ventity->remove();
    ventity->dispose();
    ventity->vzone = nullptr;
}

std::shared_ptr<VTrackEntity> VTrackZone::getVEntity(std::string_view id) const {
    for (const auto& ventity : ventities)
        if (ventity->entity && ventity->entity->id == id)
            return ventity;
    return nullptr;
}

std::shared_ptr<VTrackEntity> VTrackZone::getVEntityByDisplay(const rt::DisplayObject* display) const {
    for (const auto& ventity : ventities)
        if (display && ventity->display.get() == display)
            return ventity;
    return nullptr;
}

void VTrackZone::cleanup() {
    while (!ventities.empty()) {
        const auto last = ventities.back();
        ventities.pop_back();
        last->remove();
        last->dispose();
        last->vzone = nullptr;
    }
    VContainer::cleanup();
}

} // namespace match3
