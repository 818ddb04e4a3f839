/*
 * Passes the story sheets' requests on to the track editor's two controllers, which it finds
 * through the app at each call. Because nothing is cached, a controller made, replaced or dropped
 * later is noticed at the next request. With no controller of the expected type, actions do
 * nothing and queries return an empty list, null or no value.
 */
#include "match3/controller/editor/StoryEditorTrack.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/view/story/track/IVTrackEntities.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "utils/model/props/PropButton.h"

#include <algorithm>

namespace match3 {

CEditorTrack* StoryEditorTrack::sheets() const {
    return dynamic_cast<CEditorTrack*>(cmain.ceditorTrack.get());
}

VCEditorTrack* StoryEditorTrack::selection() const {
    return dynamic_cast<VCEditorTrack*>(cmain.vceditorTrack.get());
}

IStoryEditorTrack::Entities StoryEditorTrack::getSelectedEntities() const {
    const VCEditorTrack* track = selection();
    return track ? track->getSelectedEntities() : Entities{};
}

void StoryEditorTrack::unselectAllVEntities() {
    if (VCEditorTrack* track = selection())
        track->unselectAllVEntities();
}

void StoryEditorTrack::selectEntities(const Entities& entities) {
    if (VCEditorTrack* track = selection())
        track->selectEntities(entities);
}

void StoryEditorTrack::startAnimating(const std::shared_ptr<utils::Properties>& properties,
                                      const std::shared_ptr<TrackEntity>& entity) {
    if (VCEditorTrack* track = selection())
        track->startAnimating(properties, entity);
}

void StoryEditorTrack::stopAnimating() {
    if (VCEditorTrack* track = selection())
        track->stopAnimating();
}

void StoryEditorTrack::addStateProps(bool isInitialState, utils::Properties& properties, const orvane::Value& state) {
    if (CEditorTrack* track = sheets())
        track->addStateProps(isInitialState, properties, state);
}

// Null without the track sheets, so a caller must test the result before adding it to a sheet.
std::shared_ptr<utils::PropButton> StoryEditorTrack::createFileProp(const std::string& name) {
    CEditorTrack* track = sheets();
    return track ? track->createFileProp(name) : nullptr;
}

// Reads only what the track has already loaded and starts no loading itself. No value differs from
// an empty list, which means a skeleton without animations. The sort compares characters by code,
// so "Walk" comes before "idle".
std::optional<std::vector<std::string>> StoryEditorTrack::animationNames(const std::string& file) const {
    const IVTrackEntities* entities = IVTrackEntities::of(cmain);
    const TrackStateAssets* assets = entities ? entities->loadedAssets(file) : nullptr;
    if (!assets || !assets->asset)
        return std::nullopt;
    std::vector<std::string> names = assets->asset->getAnimationNames();
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace match3
