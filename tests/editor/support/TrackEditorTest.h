// The track editor's fixture: the editor's app on the headless display with the editor theme, the
// track view on zone "1" emptied of its entities, the track editor's controller and
// view-controller in the app's fields with edition enabled and the Track tab shown, and the
// in-process clipboard. Touches go through the display's touch queue, keys through the stage.
#pragma once

#include "editor/support/EditorAppTest.h"
#include "orvane/utils/Value.h"
#include "runtime/display/Point.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Clipboard;
}

namespace match3 {
class CEditorTrack;
class TrackEntity;
class TrackZone;
class VCEditorTrack;
class VCTrackEditor;
class VTrack;
class VTrackEntity;
class VTrackZone;
} // namespace match3

namespace editor_testing {

class TrackEditorTest : public EditorAppTest {
protected:
    static constexpr const char* TREE = "track\\images\\tree";

    TrackEditorTest();
    ~TrackEditorTest() override;

    // Everything above, with the packaged assets under that root (the source tree when empty);
    // with keepEntities the zone keeps the entities its document holds.
    void startEditor(const std::filesystem::path& assetRoot = {}, bool keepEntities = false);

    // A new entity of the zone with its view; its file drawn 100 × 100 at scale 1 unless sized.
    std::shared_ptr<match3::TrackEntity> place(const std::string& id, double x, double y, double z = 0,
                                               const std::string& file = TREE);
    // The file's metrics.
    void size(const std::string& file, unsigned w, unsigned h, double scale = 1);
    std::shared_ptr<match3::VTrackEntity> viewOf(const std::shared_ptr<match3::TrackEntity>& entity) const;
    std::vector<std::string> selectedIds() const;

    // Pointer at zone points: press, moves in steps, release.
    void press(double x, double y);
    void moveTo(double x, double y);
    void release(double x, double y);
    void tap(double x, double y);
    void drag(double x0, double y0, double x1, double y1);
    // Key events with the modifier state they leave.
    void keyDown(unsigned code);
    void keyUp(unsigned code);
    void hold(unsigned modifier);
    void letGo(unsigned modifier);
    void frames(unsigned count = 2);

    match3::CEditorTrack& sheets();
    match3::VCEditorTrack& editor();
    match3::VCTrackEditor& views();

    std::shared_ptr<match3::VTrack> vtrack;
    std::shared_ptr<match3::VTrackZone> vzone;
    std::shared_ptr<match3::TrackZone> zone;
    std::shared_ptr<rt::Clipboard> clipboard;
    bool alt_ = false, ctrl_ = false, shift_ = false;

private:
    rt::Point onStage(double x, double y) const;
    void touch(int phase, double x, double y);
};

} // namespace editor_testing
