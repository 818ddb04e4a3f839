// Pointer and keyboard editing of the track's entities: picking, the selection with its rubber
// band, moves, clones, depth drags, nudges and deletion, and the move of one entity for an
// animation step. It keeps the selection and fills the Track and Zones panels with the sheets of
// the selection.
#pragma once

#include "match3/controller/editor/VCEditorStoryController.h"
#include "runtime/display/Point.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
class Container;
class KeyboardListener;
class TouchListener;
} // namespace orvane
namespace rt {
class DisplayObject;
class Quad;
} // namespace rt
namespace utils {
class Properties;
}

namespace match3 {

class CEditorTrack;
class TrackEntity;
class VEditorTrack;
class VEditorZones;
class VTrackEntity;
class VTrackZone;

class VCEditorTrack : public VCEditorStoryController {
public:
    using VEntities = std::vector<std::shared_ptr<VTrackEntity>>;

    // The key codes of the keyboard events.
    static constexpr unsigned KEY_SPACE = 32;
    static constexpr unsigned KEY_LEFT = 37;
    static constexpr unsigned KEY_UP = 38;
    static constexpr unsigned KEY_RIGHT = 39;
    static constexpr unsigned KEY_DOWN = 40;
    static constexpr unsigned KEY_DELETE = 46;
    static constexpr unsigned KEY_Z = 90;
    // Units around a press: picked within, listed nearby within.
    static constexpr double PICK_DISTANCE = 100;
    static constexpr double NEARBY_DISTANCE = 150;
    // Selected views beyond this many show an outline only.
    static constexpr std::size_t DETAILED_SELECTION = 11;

    explicit VCEditorTrack(CMain* cmain);
    ~VCEditorTrack() override;

    // The entities near the last tap.
    rt::Signal<const VEntities&> signalSelectionAreaChanged;
    std::unique_ptr<orvane::TouchListener> tl;
    std::unique_ptr<orvane::KeyboardListener> kl;
    std::shared_ptr<VEditorTrack> ventityEditor;
    std::shared_ptr<VEditorZones> vzonesEditor;
    std::shared_ptr<VTrackZone> vselectedZone;
    VEntities vselectedEntities;
    VEntities vsurroundingEntities;
    bool selecting = false;
    bool dragging = false;
    bool zing = false;
    bool editing = false;
    bool animating = false;
    rt::Point dragMovement;
    std::shared_ptr<rt::Quad> vselection;
    std::shared_ptr<utils::Properties> properties;
    // Puts a panel into the editor's view stack, sized to it; set by the editor host.
    std::function<void(const std::shared_ptr<orvane::Container>&)> showPanel;

    void enableEdition();
    // Every displayed zone view gets a touch area under its layers, so that presses on empty
    // ground reach the editor; again after each travel.
    void coverZoneViews();
    void disableEdition();
    bool editionEnabled() const { return tl != nullptr; }
    void showEntityEdition();
    void showZonesEdition();
    void updateEdition();

    std::shared_ptr<TrackEntity> getSelectedEntity() const;
    // In selection order; empty when none.
    std::vector<std::shared_ptr<TrackEntity>> getSelectedEntities() const;
    void unselectAllVEntities();
    void selectEntity(const std::shared_ptr<TrackEntity>& entity);
    void selectEntities(const std::vector<std::shared_ptr<TrackEntity>>& entities);
    void selectVEntity(const std::shared_ptr<VTrackEntity>& ventity);
    void unselectVEntity(const std::shared_ptr<VTrackEntity>& ventity);
    bool isSelected(const VTrackEntity& ventity) const;

    void startAnimating(const std::shared_ptr<utils::Properties>& stepProperties,
                        const std::shared_ptr<TrackEntity>& entity);
    void stopAnimating();
    void startEditing();
    void stopEditing();

    void moveSelectedVEntitiesBy(double dx, double dy);
    // The sheet of the one selected entity shows its position again after a drag or a nudge, so
    // that the sheet's next edit does not put the entity back.
    void showPositions();
    void cloneVEntities();
    void deleteSelectedVEntities();

    // The pointer's handlers, in the zones layer's units (public for the desktop host's drops).
    void onPress(const rt::Point& point, const rt::DisplayObject* touched);
    void onMove(const rt::Point& point);
    void onRelease(const rt::Point& point);
    void onTap();
    void onDragStart();
    void onKeyDown(unsigned key);
    void onKeyUp(unsigned key);
    // Files dropped at a stage point: on a file prop's view the first becomes its value; on the
    // track, new entities of the zone under it, in zone coordinates; elsewhere nothing.
    void onDropFiles(const std::vector<std::string>& names, double stageX, double stageY);

    // The picked view at the point (in the zones layer), filling the nearby list; none when the
    // touched object lies in no zone view or nothing is near enough.
    std::shared_ptr<VTrackEntity> getTouchedVEntity(const rt::Point& point, const rt::DisplayObject* touched);

    void dispose() override;

private:
    CEditorTrack* ceditorTrack() const;
    void clickVEntity(const std::shared_ptr<VTrackEntity>& ventity);
    rt::Point movement(const rt::Point& point) const;
    // Places the selected entities at their stored place moved by the drag: x and y, or (in depth)
    // z and y both by the drag's y.
    void moveSelected(const rt::Point& point, bool depth);
    void setPannerTouchable(bool value);
    // Ends the board's touch and key listeners of edition mode.
    void stopListeners();
    void layoutPanel();

    std::vector<std::pair<std::weak_ptr<VTrackZone>, std::shared_ptr<rt::Quad>>> covers_;
    std::weak_ptr<rt::Signal<const std::vector<std::string>&, double, double>> dropSignal_;
    rt::SlotId dropSlot_ = 0;
    rt::Point pressPoint_;
    // Where the rubber band started, in the selected zone view.
    rt::Point bandOrigin_;
    bool pressed_ = false;
    // Sheets rebuilt for a one-entity selection wait for its file; a later rebuild wins.
    unsigned editionRun_ = 0;
};

} // namespace match3
