/*
 * Turns pointer and key input on the track view into selecting, moving, cloning and deleting
 * entities, and fills the property panels for the selection. enableEdition starts the listeners;
 * press, drag start, move and release then share the press point, the selection and the drag
 * flags. During a drag only the views move, and the entities' state is written at the release. Two
 * modes that exclude each other steer this: editing backs up the moved positions, while animating
 * adds the movement to a given property sheet instead. The panels reach the host through
 * showPanel.
 */
#include "match3/viewcontroller/editor/VCEditorTrack.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/editor/track/VEditorTrack.h"
#include "match3/view/editor/track/VEditorZones.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/multiplatform/file/FileAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/ZoomManager.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "utils/model/props/Prop.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VProp.h"
#include "utils/view/vprops/VProperties.h"

#include <algorithm>
#include <cmath>

namespace match3 {

using orvane::KeyboardListener;
using orvane::Value;

VCEditorTrack::VCEditorTrack(CMain* cmain) : VCEditorStoryController(cmain) {}

VCEditorTrack::~VCEditorTrack() {
    dispose();
}

CEditorTrack* VCEditorTrack::ceditorTrack() const {
    return dynamic_cast<CEditorTrack*>(cmain->ceditorTrack.get());
}

namespace {

// Null when there is no such controller or it is of another type, so each caller tests the result.
VCTrack* trackViews(CMain* cmain) {
    return dynamic_cast<VCTrack*>(cmain->vctrack.get());
}

CTrack* trackController(CMain* cmain) {
    return dynamic_cast<CTrack*>(cmain->ctrack.get());
}

// Zero stays zero, so a purely horizontal drag gets no vertical part in movement().
double sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

} // namespace

// The panner and the edition want the same drags: the panner is off while the edition is on,
// except while space is held down.
void VCEditorTrack::setPannerTouchable(bool value) {
    auto* views = trackViews(cmain);
    if (views && views->vtrack && views->vtrack->panner)
        views->vtrack->panner->touchable = value;
}

// Edition -------------------------------------------------------------------------------------------

void VCEditorTrack::enableEdition() {
    auto* views = trackViews(cmain);
    // tl doubles as the mark that the edition is on, so a second call does nothing until the
    // listeners have been stopped.
    if (!views || !views->vtrack || tl)
        return;
    VTrack::setEditorMode(true);
    std::shared_ptr<rt::Stage> stage;
    if (cmain->scene && cmain->scene->instance())
        stage = cmain->scene->instance()->stage();
    kl = std::make_unique<KeyboardListener>(stage);
    kl->down = [this](unsigned key) { onKeyDown(key); };
    kl->up = [this](unsigned key) { onKeyUp(key); };
    // The points this listener reports are in the coordinates of the zones layer; the handlers
    // convert from there to a zone.
    tl = std::make_unique<orvane::TouchListener>(views->vtrack->vzonesLayer);
    // A bare pointer is enough, as the callbacks are stored in the listener they point to.
    auto* listener = tl.get();
    tl->down = [this, listener] {
        const rt::DisplayObject* touched = nullptr;
        if (!listener->touches().empty())
            touched = listener->touches().front()->target().get();
        onPress(listener->startPoint(), touched);
    };
    tl->move = [this, listener] {
        if (listener->isDragging())
            onMove(listener->stopPoint());
    };
    tl->up = [this, listener] { onRelease(listener->stopPoint()); };
    tl->click = [this] { onTap(); };
    tl->dragStart = [this] { onDragStart(); };
    setPannerTouchable(false);
    coverZoneViews();
    if (auto* sheets = ceditorTrack(); sheets && sheets->fileAPI) {
        const auto files = sheets->fileAPI;
        // Points to the signal but shares ownership of the file API. The member keeps it weakly,
        // so locking it later tells whether the API is still alive before the slot is removed.
        dropSignal_ =
            std::shared_ptr<rt::Signal<const std::vector<std::string>&, double, double>>(files, &files->signalDragDrop);
        dropSlot_ = files->signalDragDrop.add(
            [this](const std::vector<std::string>& names, double x, double y) { onDropFiles(names, x, y); });
        files->enableDragDrop(stage.get());
    }
}

void VCEditorTrack::onDropFiles(const std::vector<std::string>& names, double stageX, double stageY) {
    auto* views = trackViews(cmain);
    auto* sheets = ceditorTrack();
    if (!views || !views->vtrack || !sheets || names.empty())
        return;
    // What lies under the drop decides: a file prop takes the first file; anything else in front
    // of the track (the editor panel, a button) takes none; the track and empty stage go to a zone.
    if (cmain->scene && cmain->scene->instance()) {
        const auto& stage = cmain->scene->instance()->stage();
        const rt::DisplayObject* hit = stage ? stage->hitTest({stageX, stageY}) : nullptr;
        if (hit && hit != stage.get()) {
            bool onTrack = false;
            // Walks from the hit object up through its parents, and the innermost match decides: a
            // property view ends the drop whether or not it takes files, the track view lets it go
            // on to the zones.
            for (const rt::DisplayObject* at = hit; at; at = at->parent()) {
                if (const auto* view = dynamic_cast<const utils::VProp*>(at)) {
                    if (auto* file = dynamic_cast<utils::PropButton*>(view->prop.get());
                        file && sheets->isFileProp(*file))
                        sheets->onDropPropFiles(*file, names);
                    return;
                }
                if (at == views->vtrack.get()) {
                    onTrack = true;
                    break;
                }
            }
            if (!onTrack)
                return;
        }
    }
    for (const auto& vzone : views->vtrack->vzones) {
        if (!vzone || !vzone->zone)
            continue;
        const rt::Point at = vzone->globalToLocal({stageX, stageY});
        // The first zone that holds the point takes the files. The far edges are outside, but the
        // test comes before the rounding: in a zone 300 high a drop at 299.6 is inside and is
        // passed on as 300.
        if (at.x >= 0 && at.x < VTrackZone::WIDTH && at.y >= 0 && at.y < vzone->zone->height) {
            sheets->onDropTrackFiles(vzone->zone, names, std::round(at.x), std::round(at.y));
            return;
        }
    }
}

// Puts a transparent quad behind the content of each zone view, so that a press on an empty spot
// has a target from which getTouchedVEntity can climb to the zone. Does nothing while the edition
// is off. A repeated call adds covers for new zone views and fits the present ones to their zones'
// heights.
void VCEditorTrack::coverZoneViews() {
    auto* views = trackViews(cmain);
    if (!tl || !views || !views->vtrack)
        return;
    // The covers hold their zone views weakly, so entries whose view is gone are cleared out
    // before the search.
    std::erase_if(covers_, [](const auto& cover) { return cover.first.expired(); });
    for (const auto& vzone : views->vtrack->vzones) {
        if (!vzone || !vzone->zone)
            continue;
        auto found = std::find_if(covers_.begin(), covers_.end(),
                                  [&](const auto& cover) { return cover.first.lock() == vzone; });
        if (found == covers_.end()) {
            auto area = std::make_shared<rt::Quad>(VTrackZone::WIDTH, 1, 0);
            area->setAlpha(0);
            // Index 0 keeps the cover behind the entities, which therefore stay the first to be
            // touched.
            vzone->addChildAt(area, 0);
            covers_.emplace_back(vzone, area);
            found = covers_.end() - 1;
        }
        // At least 1 high, so a zone of height 0 still gets a quad with an area.
        found->second->readjustSize(VTrackZone::WIDTH, std::max(1u, vzone->zone->height));
    }
}

void VCEditorTrack::disableEdition() {
    VTrack::setEditorMode(false);
    unselectAllVEntities();
    stopListeners();
    pressed_ = false;
    setPannerTouchable(true);
    if (const auto signal = dropSignal_.lock(); signal && dropSlot_)
        signal->remove(dropSlot_);
    // A slot that is still set tells that enableEdition turned file drops on, so it may be zeroed
    // only after this test.
    if (auto* sheets = ceditorTrack(); sheets && sheets->fileAPI && dropSlot_)
        sheets->fileAPI->disableDragDrop();
    dropSlot_ = 0;
    dropSignal_.reset();
    for (const auto& [vzone, area] : covers_)
        area->removeFromParent();
    covers_.clear();
}

// Lets go of the step's sheet as well, so later moves go to the entities' own positions.
void VCEditorTrack::startEditing() {
    editing = true;
    animating = false;
    properties.reset();
}

void VCEditorTrack::stopEditing() {
    editing = false;
}

void VCEditorTrack::startAnimating(const std::shared_ptr<utils::Properties>& stepProperties,
                                   const std::shared_ptr<TrackEntity>& entity) {
    // Must come before the fields below are set: unselecting calls stopAnimating, which would
    // clear the sheet and the flag again.
    unselectAllVEntities();
    selectEntity(entity);
    properties = stepProperties;
    animating = true;
    editing = false;
}

void VCEditorTrack::stopAnimating() {
    properties.reset();
    animating = false;
}

// Panels --------------------------------------------------------------------------------------------

void VCEditorTrack::showEntityEdition() {
    startEditing();
    auto* sheets = ceditorTrack();
    // The panel and its track sheet are made once and kept; updateEdition renews the entity and
    // asset sheets inside it.
    if (!ventityEditor) {
        ventityEditor = std::make_shared<VEditorTrack>(cmain);
        if (sheets) {
            auto view = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
            view->setup(sheets->createTrackProperties());
            ventityEditor->setTrackVProperties(view);
        }
    }
    updateEdition();
    if (showPanel)
        showPanel(ventityEditor);
}

void VCEditorTrack::showZonesEdition() {
    // With editing off, the arrow keys and delete leave the entities alone while the zones are
    // shown. The panel is built again at every call, from the track as it is then.
    stopEditing();
    if (vzonesEditor) {
        vzonesEditor->removeFromParent();
        vzonesEditor->dispose();
    }
    vzonesEditor = std::make_shared<VEditorZones>(cmain);
    auto* sheets = ceditorTrack();
    auto* track = trackController(cmain);
    if (sheets && track)
        vzonesEditor->setup(sheets->createTrackEditor(track->track));
    if (showPanel)
        showPanel(vzonesEditor);
}

void VCEditorTrack::layoutPanel() {
    if (ventityEditor)
        ventityEditor->reposition();
}

// Fills the entity panel by the size of the selection. Several entities share one joint sheet and
// have no asset sheet, an empty selection clears both, and a single entity gets its own sheet at
// once and the asset sheet when its assets have loaded.
void VCEditorTrack::updateEdition() {
    auto* sheets = ceditorTrack();
    if (!ventityEditor || !sheets)
        return;
    // Numbers this refresh, since the asset load may end after the selection has changed. If
    // refresh 5 begins while the load of refresh 4 is running, the result of 4 finds 5 in
    // editionRun_ and is thrown away.
    const unsigned run = ++editionRun_;
    const auto entities = getSelectedEntities();
    auto sheetView = [this](const std::shared_ptr<utils::Properties>& sheet) {
        auto view = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
        view->setup(sheet);
        return view;
    };
    if (entities.size() > 1) {
        ventityEditor->setEntityVProperties(sheetView(sheets->createEntityMultipleProperties(entities)));
        ventityEditor->setAssetVProperties(nullptr);
        layoutPanel();
        return;
    }
    if (entities.empty()) {
        ventityEditor->setEntityVProperties(nullptr);
        ventityEditor->setAssetVProperties(nullptr);
        layoutPanel();
        return;
    }
    const auto entity = entities.front();
    ventityEditor->setEntityVProperties(sheetView(sheets->createEntityProperties(entity)));
    auto* views = trackViews(cmain);
    if (!views) {
        layoutPanel();
        return;
    }
    // The load can outlast this controller, so its callbacks test the token before they touch a
    // member.
    std::weak_ptr<void> life = lifeToken();
    const Value state{{"file", entity->file()}};
    views->loadStateAssets(state).then(
        [this, life, run, state, sheetView](const TrackStateAssets& loaded) {
            // An expired token gives null here, and the condition below then ends at its first
            // term, before editionRun_ is read from an object that is gone.
            auto* made = life.expired() ? nullptr : ceditorTrack();
            if (!made || run != editionRun_ || !ventityEditor)
                return;
            ventityEditor->setAssetVProperties(sheetView(made->createAssetProperties(loaded.trackAsset, state)));
            layoutPanel();
        },
        [this, life, run](const orvane::Reason&) {
            // The entity sheet set before the load still needs its layout when the assets fail to
            // load.
            if (!life.expired() && run == editionRun_)
                layoutPanel();
        });
}

// Selection -----------------------------------------------------------------------------------------

std::shared_ptr<TrackEntity> VCEditorTrack::getSelectedEntity() const {
    // Views are appended as they are selected, so the front one is the longest selected of those
    // left.
    return vselectedEntities.empty() ? nullptr : vselectedEntities.front()->entity;
}

std::vector<std::shared_ptr<TrackEntity>> VCEditorTrack::getSelectedEntities() const {
    std::vector<std::shared_ptr<TrackEntity>> out;
    for (const auto& view : vselectedEntities)
        out.push_back(view->entity);
    return out;
}

bool VCEditorTrack::isSelected(const VTrackEntity& ventity) const {
    return std::any_of(vselectedEntities.begin(), vselectedEntities.end(),
                       [&](const auto& view) { return view.get() == &ventity; });
}

void VCEditorTrack::selectVEntity(const std::shared_ptr<VTrackEntity>& ventity) {
    if (!ventity || isSelected(*ventity))
        return;
    // Both are worked out before the view is added: the first DETAILED_SELECTION views are drawn
    // with details, and only a view that joins an empty selection gets the label.
    const bool details = vselectedEntities.size() < DETAILED_SELECTION;
    const bool label = vselectedEntities.empty();
    vselectedEntities.push_back(ventity);
    if (ventity->vzone) {
        ventity->select(ventity->vzone->vlayerInfo.get(), details, label);
        // The zone follows the entity selected last; band selection and depth updates work on this
        // zone.
        vselectedZone = std::static_pointer_cast<VTrackZone>(ventity->vzone->shared_from_this());
    }
    // Runs for each view added, so selecting several at once renews the sheets each time, and the
    // run number drops the asset loads that have been overtaken.
    updateEdition();
}

void VCEditorTrack::unselectVEntity(const std::shared_ptr<VTrackEntity>& ventity) {
    const auto found = std::find(vselectedEntities.begin(), vselectedEntities.end(), ventity);
    if (found == vselectedEntities.end())
        return;
    vselectedEntities.erase(found);
    ventity->unselect();
    // The step's sheet was given for the selection as it stood, so a change to it ends animating.
    // The panel is not renewed here; clickVEntity does that itself.
    stopAnimating();
}

void VCEditorTrack::unselectAllVEntities() {
    while (!vselectedEntities.empty())
        unselectVEntity(vselectedEntities.front());
}

// Finds the view through the ids of the zone and the entity; an entity that has no view yet is
// passed on as null and ignored.
void VCEditorTrack::selectEntity(const std::shared_ptr<TrackEntity>& entity) {
    auto* views = trackViews(cmain);
    if (!entity || !entity->zone || !views || !views->vtrack)
        return;
    if (const auto vzone = views->vtrack->getVTrackZone(entity->zone->id))
        selectVEntity(vzone->getVEntity(entity->id));
}

void VCEditorTrack::selectEntities(const std::vector<std::shared_ptr<TrackEntity>>& entities) {
    auto* views = trackViews(cmain);
    if (entities.empty() || !entities.front() || !entities.front()->zone || !views || !views->vtrack)
        return;
    // The zone of the first entity is searched for all of them, so the list is expected to come
    // from one zone.
    const auto vzone = views->vtrack->getVTrackZone(entities.front()->zone->id);
    if (!vzone)
        return;
    for (const auto& view : vzone->getVEntities(entities))
        selectVEntity(view);
}

// Pointer -------------------------------------------------------------------------------------------

std::shared_ptr<VTrackEntity> VCEditorTrack::getTouchedVEntity(const rt::Point& point,
                                                               const rt::DisplayObject* touched) {
    VTrackZone* found = nullptr;
    for (const rt::DisplayObject* at = touched; at && !found; at = at->parent())
        found = dynamic_cast<VTrackZone*>(const_cast<rt::DisplayObject*>(at));
    if (!found)
        return nullptr;
    // Set even when no entity is picked, because a band selection begun on an empty spot needs to
    // know its zone.
    vselectedZone = std::static_pointer_cast<VTrackZone>(found->shared_from_this());
    auto* views = trackViews(cmain);
    const rt::DisplayObject* layer = views && views->vtrack ? views->vtrack->vzonesLayer.get() : nullptr;
    // From the layer to the stage and from there into the zone, where the entities' x and y are
    // measured.
    const rt::Point p = layer ? found->globalToLocal(layer->localToGlobal(point)) : point;
    vsurroundingEntities.clear();
    std::shared_ptr<VTrackEntity> best;
    double bestDistance = PICK_DISTANCE;
    bool anyWithin = false;
    for (const auto& view : found->ventities) {
        const double cx = view->x;
        // Distances are taken to the middle of the figure, not to its foot. With y 200, z 30 and a
        // scaled height of 81 the centre lies at 200 - 30 - 40 = 130.
        const double cy = view->y - view->z - std::floor(view->scaledHeight / 2.0);
        const double d = std::hypot(p.x - cx, p.y - cy);
        if (d <= NEARBY_DISTANCE)
            vsurroundingEntities.push_back(view);
        // anyWithin lets a first entity at exactly PICK_DISTANCE count, although it is no nearer
        // than the starting value. After that only a strictly smaller distance wins, so of two
        // equal ones the earlier in the list is kept.
        if (d <= PICK_DISTANCE && (!anyWithin || d < bestDistance)) {
            best = view;
            bestDistance = d;
            anyWithin = true;
        }
    }
    // A large picture can be touched far from its centre, beyond the picking distance; the touched
    // image itself then names the entity.
    if (!best && touched && dynamic_cast<const rt::Image*>(touched))
        best = found->getVEntityByDisplay(touched);
    return best;
}

void VCEditorTrack::onPress(const rt::Point& point, const rt::DisplayObject* touched) {
    // Stays false for a press with space held, which makes the drag start, the moves, the tap and
    // the release leave the entities alone.
    pressed_ = false;
    // Space pans the track.
    if (KeyboardListener::isKeyDown(KEY_SPACE))
        return;
    pressed_ = true;
    pressPoint_ = point;
    const auto picked = getTouchedVEntity(point, touched);
    // An empty spot clears the selection only when no modifier is held, since ctrl, alt and shift
    // begin drags that work with the present selection.
    if (picked)
        clickVEntity(picked);
    else if (!KeyboardListener::alt() && !KeyboardListener::ctrl() && !KeyboardListener::shift())
        unselectAllVEntities();
}

void VCEditorTrack::clickVEntity(const std::shared_ptr<VTrackEntity>& ventity) {
    const bool alt = KeyboardListener::alt(), ctrl = KeyboardListener::ctrl(), shift = KeyboardListener::shift();
    // Shift alone toggles the entity in the selection. Only the unselecting branch has to renew
    // the panel, as selectVEntity does so itself.
    if (shift && !ctrl && !alt) {
        if (isSelected(*ventity)) {
            unselectVEntity(ventity);
            updateEdition();
        } else {
            selectVEntity(ventity);
        }
        return;
    }
    // A plain press on an unselected entity replaces the selection. With ctrl, alt or Z held, or
    // on an entity already selected, the selection stays, so the drag that may follow moves the
    // whole group. An empty selection takes the entity whatever keys are held.
    if ((!isSelected(*ventity) && !ctrl && !alt && !KeyboardListener::isKeyDown(KEY_Z)) || vselectedEntities.empty()) {
        unselectAllVEntities();
        selectVEntity(ventity);
        return;
    }
    updateEdition();
}

rt::Point VCEditorTrack::movement(const rt::Point& point) const {
    rt::Point m{point.x - pressPoint_.x, point.y - pressPoint_.y};
    // With shift the vertical part keeps only its direction, and its size comes from the
    // horizontal part. If the ratio were 0.5, a drag by 40 and -7 would become 40 and -20.
    if ((dragging || zing) && KeyboardListener::shift())
        m.y = sign(m.y) * std::abs(m.x) * VTrackEntity::ISO_RATIO;
    return m;
}

// The keys held when the drag begins choose its kind: ctrl moves, alt moves clones, Z changes the
// depth and shift alone draws a band. If several flags are set, onMove and onRelease test dragging
// first, then selecting, then zing.
void VCEditorTrack::onDragStart() {
    if (!pressed_)
        return;
    const bool alt = KeyboardListener::alt(), ctrl = KeyboardListener::ctrl(), shift = KeyboardListener::shift();
    if (ctrl && (editing || animating))
        dragging = true;
    if (alt && editing && !vselectedEntities.empty()) {
        // The clones become the selection, so the drag carries them and the originals keep their
        // place.
        cloneVEntities();
        dragging = true;
    }
    if (KeyboardListener::isKeyDown(KEY_Z) && editing)
        zing = true;
    if (shift && !alt && !ctrl && vselectedZone) {
        selecting = true;
        vselection = std::make_shared<rt::Quad>(1, 1, 0);
        vselection->setAlpha(0.5);
        auto* views = trackViews(cmain);
        const rt::DisplayObject* layer = views && views->vtrack ? views->vtrack->vzonesLayer.get() : nullptr;
        // The band is placed in zone coordinates, while the press point is in those of the layer.
        const rt::Point at = layer ? vselectedZone->globalToLocal(layer->localToGlobal(pressPoint_)) : pressPoint_;
        vselection->setX(at.x);
        vselection->setY(at.y);
        vselection->setWidth(0);
        vselection->setHeight(0);
        vselectedZone->vlayerInfo->addChild(vselection);
        bandOrigin_ = at;
    }
}

void VCEditorTrack::onMove(const rt::Point& point) {
    if (!pressed_)
        return;
    if (dragging) {
        moveSelected(point, false);
    } else if (selecting && vselection) {
        const double mx = point.x - pressPoint_.x, my = point.y - pressPoint_.y;
        // A quad has no negative size, so a drag to the left or up moves its corner instead. From
        // an origin at x 100, a pointer 30 to the left gives x 70 and width 30.
        vselection->setX(mx < 0 ? bandOrigin_.x + mx : bandOrigin_.x);
        vselection->setY(my < 0 ? bandOrigin_.y + my : bandOrigin_.y);
        vselection->setWidth(std::abs(mx));
        vselection->setHeight(std::abs(my));
    } else if (zing) {
        moveSelected(point, true);
    }
}

// Shows a drag on the views without writing the entities' state. Each position is the untouched
// state plus the whole movement since the press, so repeated calls do not add up and the release
// can apply the movement once.
void VCEditorTrack::moveSelected(const rt::Point& point, bool depth) {
    dragMovement = movement(point);
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
    const auto rounded = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    for (const auto& view : vselectedEntities) {
        const auto& state = view->entity->state;
        // A depth drag adds the vertical movement to both z and y. From y 200 and z 30, a movement
        // of 12 gives 212 and 42; y - z stays 170, the value getTouchedVEntity uses for the
        // figure's height on the track.
        if (depth)
            view->z = rounded(state.value("z", 0.0) + dragMovement.y);
        else
            view->x = rounded(state.value("x", 0.0) + dragMovement.x);
        view->y = rounded(state.value("y", 0.0) + dragMovement.y);
        view->updatePosition();
    }
    if (vselectedZone)
        vselectedZone->updateZ();
}

void VCEditorTrack::onRelease(const rt::Point& point) {
    if (pressed_) {
        if (dragging) {
            dragMovement = movement(point);
            moveSelectedVEntitiesBy(dragMovement.x, dragMovement.y);
        } else if (selecting) {
            if (vselection && vselectedZone) {
                // Measured before the quad is collapsed, and in the zone's coordinates like the
                // entities' bounds below, so the two can be intersected.
                const rt::Rectangle band = vselection->getBounds(vselectedZone.get());
                vselection->setWidth(0);
                // Loops over a copy, so a change to the zone's list while views are being selected
                // cannot upset it. Touching the band is enough to be taken, and entities selected
                // earlier stay selected.
                for (const auto& view : std::vector(vselectedZone->ventities))
                    if (view->display && !view->display->getBounds(vselectedZone.get()).intersection(band).isEmpty())
                        selectVEntity(view);
            }
            if (vselection) {
                vselection->removeFromParent();
                vselection->dispose();
                vselection.reset();
            }
        } else if (zing) {
            dragMovement = movement(point);
            for (const auto& view : vselectedEntities) {
                auto& state = view->entity->state;
                // The same sums as in moveSelected, now written to the state and without rounding.
                state["z"] = state.value("z", 0.0) + dragMovement.y;
                state["y"] = state.value("y", 0.0) + dragMovement.y;
                view->entity->backupPosition();
                view->applyState();
            }
            if (vselectedZone)
                vselectedZone->updateZ();
            showPositions();
        }
    }
    // Cleared for ignored presses too, so no drag flag outlives a release.
    selecting = dragging = zing = false;
    // Each release ends animating, so startAnimating has to be called again before another drag
    // can feed a step.
    stopAnimating();
}

void VCEditorTrack::onTap() {
    // The release leaves pressed_ as it is, so this test holds whether the tap is reported before
    // or after it.
    if (!pressed_)
        return;
    // The list was gathered by the press from the entities within NEARBY_DISTANCE, and can include
    // the selected one.
    if (!vselectedEntities.empty() && !vsurroundingEntities.empty())
        signalSelectionAreaChanged.dispatch(vsurroundingEntities);
}

// Writes a movement into the state of the selected entities; used by the release of a drag and by
// the arrow keys.
void VCEditorTrack::moveSelectedVEntitiesBy(double dx, double dy) {
    for (const auto& view : vselectedEntities) {
        auto& state = view->entity->state;
        state["x"] = state.value("x", 0.0) + dx;
        state["y"] = state.value("y", 0.0) + dy;
        // While animating, the backed-up position is left alone, so the movement belongs to the
        // step and not to the entity's own place.
        if (!animating)
            view->entity->backupPosition();
        view->applyState();
    }
    if (animating && properties) {
        for (const auto& [name, by] : {std::pair{"x", dx}, std::pair{"y", dy}})
            if (const auto prop = properties->getProp(name)) {
                // The movement is added to what the sheet holds, and a value that is no number
                // counts as 0: with 15 in x, a drag by 5 gives 20.
                const double now = prop->data().is_number() ? prop->data().get<double>() : 0;
                prop->setData(now + by);
                prop->signalSet.dispatch();
            }
        // Sent once after both values are in, so a listener reads the new x together with the new
        // y.
        properties->signalInput.dispatch();
    }
    if (vselectedZone)
        vselectedZone->updateZ();
    if (!animating)
        showPositions();
}

void VCEditorTrack::showPositions() {
    // Only a single selected entity has a sheet with one position to show.
    if (vselectedEntities.size() != 1 || !ventityEditor || !ventityEditor->entityVProperties)
        return;
    const auto& sheet = ventityEditor->entityVProperties->properties;
    const auto& state = vselectedEntities.front()->entity->state;
    if (!sheet || !state.is_object())
        return;
    for (const char* key : {"x", "y", "z"})
        if (const auto prop = sheet->getProp(key); prop && state.contains(key)) {
            // Refreshes the values in the open sheet instead of building it anew. signalInput is
            // not sent, because the state already holds these values.
            prop->setData(state[key]);
            prop->signalSet.dispatch();
        }
}

void VCEditorTrack::cloneVEntities() {
    auto* track = trackController(cmain);
    if (!track)
        return;
    std::vector<std::shared_ptr<TrackEntity>> clones;
    for (const auto& view : vselectedEntities) {
        auto& zone = *view->entity->zone;
        auto clone = track->createEntityFrom(*view->entity, nullptr, zone.getAvailableId(view->entity->groupFile()));
        // Each clone joins the zone before the next id is asked for, so two clones of the same
        // file in one go can be told apart.
        track->addEntity(zone, clone);
        clones.push_back(clone);
    }
    // Waits until the loop is done, since it changes the list the loop runs over.
    unselectAllVEntities();
    selectEntities(clones);
}

void VCEditorTrack::deleteSelectedVEntities() {
    auto* track = trackController(cmain);
    while (!vselectedEntities.empty()) {
        // Both pointers are copied, because unselectVEntity erases the list entry and the entity
        // is still needed afterwards. Each round shortens the list, so the loop ends even without
        // a track controller, and then just empties the selection.
        const auto view = vselectedEntities.front();
        const auto entity = view->entity;
        unselectVEntity(view);
        if (track)
            track->removeEntity(entity);
    }
}

// Keys ----------------------------------------------------------------------------------------------

void VCEditorTrack::onKeyDown(unsigned key) {
    // Arrow keys move by 1, or by 10 with shift.
    const double s = KeyboardListener::shift() ? 10 : 1;
    if (key == KEY_SPACE) {
        // Handled before the editing test, so the track can be panned in the other modes as well.
        setPannerTouchable(true);
        return;
    }
    // The listeners run as long as the edition is on, even with the zones panel or a story tab
    // open, so the mode has to be tested here.
    if (!editing || vselectedEntities.empty())
        return;
    switch (key) {
    case KEY_LEFT:
        moveSelectedVEntitiesBy(-s, 0);
        break;
    case KEY_UP:
        moveSelectedVEntitiesBy(0, -s);
        break;
    case KEY_RIGHT:
        moveSelectedVEntitiesBy(s, 0);
        break;
    case KEY_DOWN:
        moveSelectedVEntitiesBy(0, s);
        break;
    case KEY_DELETE:
        deleteSelectedVEntities();
        break;
    default:
        break;
    }
}

void VCEditorTrack::onKeyUp(unsigned key) {
    if (key == KEY_SPACE)
        setPannerTouchable(false);
}

void VCEditorTrack::stopListeners() {
    if (tl)
        tl->dispose();
    // An empty tl is also what lets enableEdition start again.
    tl.reset();
    if (kl)
        kl->dispose();
    kl.reset();
}

// Can run more than once, as the destructor calls it again after an explicit call: the slot is
// zeroed, the lists are emptied and the pointers reset.
void VCEditorTrack::dispose() {
    if (const auto signal = dropSignal_.lock(); signal && dropSlot_)
        signal->remove(dropSlot_);
    dropSlot_ = 0;
    // Input stops before the selection and the panels go, so no handler meets them half cleared.
    stopListeners();
    for (const auto& view : vselectedEntities)
        view->unselect();
    vselectedEntities.clear();
    vsurroundingEntities.clear();
    if (vselection) {
        vselection->removeFromParent();
        vselection.reset();
    }
    if (ventityEditor) {
        ventityEditor->removeFromParent();
        ventityEditor->dispose();
        ventityEditor.reset();
    }
    if (vzonesEditor) {
        vzonesEditor->removeFromParent();
        vzonesEditor->dispose();
        vzonesEditor.reset();
    }
    properties.reset();
    vselectedZone.reset();
}

} // namespace match3
