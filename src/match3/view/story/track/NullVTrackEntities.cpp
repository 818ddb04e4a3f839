/*
 * Makes a skeletal view for an entity that says it is skeletal and an image view otherwise, even
 * for a null entity, and sets it up before giving it back.
 */
#include "match3/view/story/track/NullVTrackEntities.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackEntitySkeletal.h"

namespace match3 {

std::shared_ptr<VTrackEntity> NullVTrackEntities::createVEntity(const std::shared_ptr<TrackEntity>& entity) {
    std::shared_ptr<VTrackEntity> view;
    if (entity && entity->isSkeletal())
        view = std::make_shared<VTrackEntitySkeletal>(cmain_);
    else
        view = std::make_shared<VTrackEntityImage>(cmain_);
    view->setup(entity);
    return view;
}

IVTrackEntities* IVTrackEntities::of(const CMain& cmain) {
    // Null both when vctrack is empty and when it does not implement this interface.
    return dynamic_cast<IVTrackEntities*>(cmain.vctrack.get());
}

} // namespace match3
