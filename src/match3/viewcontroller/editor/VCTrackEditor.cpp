/*
 * Runs the base travel, then gives the zone view it ends in to the track editor when the app's
 * controller is one, and passes the same view on to the caller.
 */
#include "match3/viewcontroller/editor/VCTrackEditor.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"

namespace match3 {

VCTrack::ZonePromise VCTrackEditor::goToZoneView(const std::string& id, double time) {
    // The continuation captures the app and not this, so it does not touch this view-controller
    // after the travel.
    CMain* app = cmain;
    return VCTrack::goToZoneView(id, time).then([app](const std::shared_ptr<VTrackZone>& vzone) {
        if (auto* editor = dynamic_cast<VCEditorTrack*>(app->vceditorTrack.get())) {
            editor->vselectedZone = vzone;
            editor->coverZoneViews();
        }
        return vzone;
    });
}

} // namespace match3
