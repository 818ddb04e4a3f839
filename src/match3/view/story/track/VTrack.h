// The track's bottom layer: the displayed zones stacked between two cloud edges in one layer that
// the player pans and pinches, a black cover with a title for scene changes and travels, camera
// moves onto a zone's start or onto entities, and the editor mode switch. In editor mode the view
// is clipped to its rectangle and shows the editor's side bands.
#pragma once

#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/view/ui/VContainer.h"
#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {
class Text;
class ZoomManager;
} // namespace orvane
namespace rt {
class Quad;
}

namespace match3 {

class Track;
class VTrackEdge;
class VTrackEditorInfo;
class VTrackEntity;
class VTrackZone;

class VTrack : public VContainer, public IVTrackView {
public:
    // Set by the story editor's host before the view is built.
    static inline bool EDITOR_MODE = false;
    // Made by the story editor's host; none in the game.
    static inline std::shared_ptr<rt::Signal<>> signalEditorModeChanged;
    // Dispatches only on a change.
    static void setEditorMode(bool value);

    explicit VTrack(CMain* cmain);
    ~VTrack() override;

    std::shared_ptr<Track> track;
    // Track coordinates: 1440 wide, 0 at the top of the upper edge.
    std::shared_ptr<orvane::Container> vzonesLayer;
    // Top of the track first.
    std::vector<std::shared_ptr<VTrackZone>> vzones;
    // Above the last displayed zone, and below the first.
    std::shared_ptr<VTrackEdge> vedgeAfter;
    std::shared_ptr<VTrackEdge> vedgeBefore;
    std::unique_ptr<orvane::ZoomManager> panner;
    std::shared_ptr<rt::Quad> black;
    std::shared_ptr<orvane::Text> title;
    // Only when built in editor mode.
    std::shared_ptr<VTrackEditorInfo> info;

    // Restacks on every change of the track.
    void setup(std::shared_ptr<Track> value);
    using VContainer::setup;
    // The main screen's set-up: the track; the player is not read.
    void setupTrack(std::shared_ptr<Player> player, std::shared_ptr<Track> track) override;

    bool isDisplayed(std::string_view zoneId) const;
    std::shared_ptr<VTrackZone> getVTrackZone(std::string_view zoneId) const;
    // One zone view per displayed zone, the last one on top, then both edges, then the stack.
    void addZones();
    // The zone views disposed; the edges kept for the next addZones.
    void removeZones();
    void resize(double width, double height) override;

    // Each resolves with true once the move is over.
    orvane::Promise<bool> centerAtZoneStart(std::string_view zoneId, double time = 0);
    orvane::Promise<bool> centerOn(const VTrackZone& vzone, const VTrackEntity& ventity);
    // ventities must not be empty.
    orvane::Promise<bool> centerOnGroup(const VTrackZone& vzone,
                                        const std::vector<std::shared_ptr<VTrackEntity>>& ventities, double scale,
                                        double minDistance = 0);

    // The cover; each does nothing when the cover is already in the state it leads to.
    orvane::Promise<bool> playHide(double time, const std::optional<std::string>& text = std::nullopt);
    orvane::Promise<bool> playShow(double time);
    orvane::Promise<bool> playRemove(double time);
    orvane::Promise<bool> playAdd(std::string_view zoneId, double time);

    unsigned totalH() const { return _totalH; }
    double referenceScale() const { return _referenceScale; }
    // The mask of the view's rectangle; only in editor mode.
    const std::shared_ptr<rt::Quad>& editorMask() const { return mask_; }

    void dispose() override;

protected:
    void reposition();
    void updatePanner();
    // Camera moves go through the panner with its ease; none moves at once.
    orvane::Promise<bool> moveTo(double x, double y, double scale, double time);

    unsigned _totalH = 1080;
    double _referenceScale = 0.75;

private:
    std::shared_ptr<rt::Quad> mask_;
    rt::SlotId trackChanged_ = 0;
};

} // namespace match3
