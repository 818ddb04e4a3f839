/*
 * Builds the property sheets with which an author edits the track, its zones, entities and assets,
 * and runs the tools that export or tidy them. An edit in a sheet raises an input signal, whose
 * handler reads the values back and writes them into the model; the entity sheets then refresh the
 * views after a short delay that restarts on further input. Handlers can outlive what they work
 * on, so they hold props, sheets and model objects weakly and test a life token before they use
 * the controller. Running timers and the slots on the shared editor mode signal are recorded, so
 * that dispose, which the destructor also calls, can cancel them.
 */
#include "match3/controller/editor/CEditorTrack.h"

#include "editorstory/CDataStoreEditorStory.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICMainEditorModifier.h"
#include "match3/controller/editor/CMainEditorModifier.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/editor/PropTrackAsset.h"
#include "match3/model/editor/TrackEditor.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/multiplatform/file/FileAPI.h"
#include "orvane/scene/SceneUtils.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/native/Clipboard.h"
#include "utils/model/props/PropArray.h"
#include "utils/model/props/PropBoolean.h"
#include "utils/model/props/PropButton.h"
#include "utils/model/props/PropLabel.h"
#include "utils/model/props/PropNumber.h"
#include "utils/model/props/PropText.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VProperties.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>

namespace match3 {

using orvane::Promise;
using orvane::Value;
using utils::Prop;
using utils::PropArray;
using utils::PropButton;
using utils::Properties;
using utils::PropNumber;
using utils::PropText;

namespace {

// Looked up on the first call and kept by reference for the later ones.
orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.editor.CEditorTrack"));
    return log;
}

// A value that is not text, null included, reads as empty text, so callers test for "nothing
// chosen" with empty().
std::string textOf(const Value& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A value that is not a number, null included, reads as 0.
double numberOf(const Value& value) {
    return value.is_number() ? value.get<double>() : 0;
}

// Whole numbers, halves up.
long roundHalfUp(double value) {
    // floor(value + 0.5) sends halves upward on both sides of zero: 2.5 gives 3, and -2.5 gives
    // -2, where std::round would give -3.
    return static_cast<long>(std::floor(value + 0.5));
}

// A missing or non-numeric value is shown as 0.
std::shared_ptr<PropNumber> wholeNumber(const std::string& name, const Value& value, int width = 200) {
    auto prop = std::make_shared<PropNumber>(name, numberOf(value), true, 0);
    prop->width = width;
    return prop;
}

// Null for an entity without a group list, which stays distinct from an empty array; the handlers
// that write groups back keep the same distinction.
Value groupsValue(const TrackEntity& entity) {
    if (!entity.groups)
        return nullptr;
    // Starts as an array, so that an existing list without entries does not turn into null.
    Value list = Value::array();
    for (const auto& group : *entity.groups)
        list.push_back(group);
    return list;
}

// The choices of "Select Group"; without groups there is a single null choice instead of an empty
// list.
Value groupsSelect(const TrackEntity& entity) {
    Value list = groupsValue(entity);
    return list.is_array() && !list.empty() ? list : Value::array({nullptr});
}

// Entries that are not text are dropped, and a value that is no array gives an empty list. Callers
// that must tell null from empty test the value itself.
std::vector<std::string> textsOf(const Value& list) {
    std::vector<std::string> out;
    if (list.is_array())
        for (const auto& item : list)
            if (item.is_string())
                out.push_back(item.get<std::string>());
    return out;
}

// Groups in the order they are first met, without repeats: entities with [a, b] and [b, c] give
// [a, b, c]. Null entities and those without groups add nothing.
Value unionOfGroups(const std::vector<std::shared_ptr<TrackEntity>>& entities) {
    Value list = Value::array();
    std::set<std::string> seen;
    for (const auto& entity : entities)
        if (entity && entity->groups)
            for (const auto& group : *entity->groups)
                if (seen.insert(group).second)
                    list.push_back(group);
    return list;
}

// Reads just the entity attributes for which this sheet has a prop. The multiple sheet has few of
// them, and so the attributes it does not show are not written to the entities.
Value attributesOf(const Properties& properties) {
    std::vector<std::string> names;
    for (const auto& name : TrackEntity::ATTRIBUTES)
        if (properties.getProp(std::string(name)))
            names.emplace_back(name);
    return properties.getData(names);
}

} // namespace

CEditorTrack::CEditorTrack(CMain* cmain) : CEditorStoryController(cmain) {}

// The timers' callbacks and the editor mode slots are cancelled here, since the loop and the
// signal may live longer than the controller.
CEditorTrack::~CEditorTrack() {
    dispose();
}

// Throws std::bad_cast when the app's track controller is of another class.
CTrack& CEditorTrack::ctrack() const {
    return dynamic_cast<CTrack&>(*cmain->ctrack);
}

// Throws std::bad_cast for another class, so it suits actions that need the track view. Handlers
// that can do without it cast a pointer instead and skip the refresh on null.
VCTrack& CEditorTrack::vctrack() const {
    return dynamic_cast<VCTrack&>(*cmain->vctrack);
}

// Null when the app has no track editor view or one of another class; callers test it.
VCEditorTrack* CEditorTrack::vceditorTrack() const {
    return dynamic_cast<VCEditorTrack*>(cmain->vceditorTrack.get());
}

// A file service set on this controller wins over the one of the track view. Null when neither
// exists, which callers treat as nothing to do.
std::shared_ptr<orvane::FileAPI> CEditorTrack::files() const {
    if (fileAPI)
        return fileAPI;
    auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get());
    return views ? views->fileAPI : nullptr;
}

void CEditorTrack::copyToClipboard(const std::string& text) {
    // A clipboard set on this controller takes the place of the shared one.
    const auto board = clipboard ? clipboard : rt::Clipboard::shared();
    board->setText(text);
    alert("Copied to clipboard");
}

// Without a user interface the text is dropped silently.
void CEditorTrack::alert(const std::string& text) {
    if (cmain->ui)
        cmain->ui->showAlert(text);
}

Promise<bool> CEditorTrack::confirm(const std::string& text) {
    // Without a user interface there is nobody to ask, so the answer is a rejection and not a
    // "no". Callers need a rejection handler, and the destructive tools do nothing in it.
    if (!cmain->ui)
        return Promise<bool>::rejectedWith(orvane::Reason("cancelled"));
    return cmain->ui->showConfirm(text);
}

// Zone ids become parts of file names, so only ASCII letters, digits, "_" and "-" pass: "zone-2"
// does, while "a/b", "a.b" and an empty id do not.
bool CEditorTrack::isSafeZoneId(std::string_view id) {
    if (id.empty())
        return false;
    // Compared by range and not with isalnum, whose answer depends on the locale and which must
    // not be given negative char values.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Main tool row ------------------------------------------------------------------------------------

std::shared_ptr<Properties> CEditorTrack::createMainProperties() {
    auto properties = std::make_shared<Properties>();
    CMain* app = cmain;
    properties->add(std::make_shared<PropButton>("Save", false, nullptr,
                                                 [app]() -> Promise<void> { return app->cdatastore->saveAll(); }));
    const auto modifier = cmainEditorModifier;
    // The modifier is null when the app has none installed; the button then does nothing.
    properties->add(std::make_shared<PropButton>("Assets", false, nullptr, [modifier]() -> Promise<void> {
        if (modifier)
            modifier->openExplorer();
        return {};
    }));
    const auto track = ctrack().track;
    // Null while no zone is current, which leaves the prop without a choice.
    Value current = ctrack().currentZone ? Value(ctrack().currentZone->id) : Value(nullptr);
    auto zone = properties->add(std::make_shared<PropText>("zone", current));
    const std::weak_ptr<Track> trackRef = track;
    // The choices are given as a function, so the ids come from the track at the time of the call
    // and can include zones added after the sheet was built. Once the track is gone the list is
    // empty.
    zone->setSelect([trackRef]() {
        Value list = Value::array();
        if (const auto shown = trackRef.lock())
            for (const auto& id : shown->zoneIds)
                list.push_back(id);
        return list;
    });
    zone->setData(current);
    std::weak_ptr<void> life = lifeToken();
    // The prop owns its signal and the signal owns the handler, so a strong pointer to the prop in
    // the handler would be a cycle that keeps both alive.
    const std::weak_ptr<Prop> zoneRef = zone;
    zone->signalInput.add([this, life, zoneRef] {
        const auto prop = zoneRef.lock();
        if (life.expired() || !prop || !prop->data().is_string())
            return;
        auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get());
        if (!views)
            return;
        // The edition is refreshed only after the zone view has been reached. The life token is
        // tested again there, as the controller may have gone in the meantime; a failed change of
        // zone is ignored.
        views->goToZoneView(prop->data().get<std::string>())
            .then(
                [this, life](const std::shared_ptr<VTrackZone>&) {
                    if (!life.expired())
                        if (auto* editor = vceditorTrack())
                            editor->updateEdition();
                },
                [](const orvane::Reason&) {});
    });
    // Publishing needs the story editor's own data store; with any other store the button does
    // nothing.
    properties->add(std::make_shared<PropButton>("Publish", false, nullptr, [app]() -> Promise<void> {
        if (auto* store = dynamic_cast<editorstory::CDataStoreEditorStory*>(app->cdatastore.get()))
            return store->publishStory();
        return {};
    }));
    properties->add(std::make_shared<PropButton>("More", false, nullptr, [this, life]() -> Promise<void> {
        if (!life.expired())
            showMore();
        return {};
    }));
    return properties;
}

// "More" tools --------------------------------------------------------------------------------------

void CEditorTrack::showMore() {
    // The dialog needs both the mini game interface and the editor theme; if either is absent,
    // nothing opens.
    auto* shell = dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
    const auto theme = cmain->themeEditor;
    if (!shell || !theme)
        return;
    auto dialog = theme->createDialog<orvane::VMiniGameDialog>();
    auto sheet = std::make_shared<utils::VProperties>(cmain, theme);
    sheet->setup(createMoreProperties());
    dialog->resize(1000, 1600);
    dialog->addView(sheet);
    // The inner width is read after the resize, so the sheet fits the dialog's final size.
    sheet->setW(dialog->innerW());
    shell->showDialog(dialog, true);
}

std::shared_ptr<Properties> CEditorTrack::createMoreProperties() {
    auto properties = std::make_shared<Properties>();
    std::weak_ptr<void> life = lifeToken();
    // Turns a member function without arguments or result into a button handler that does nothing
    // once the controller is gone. generateAtlas and exportTexts return promises, so they do not
    // fit this pointer type and have handlers of their own below.
    auto tool = [this, life](void (CEditorTrack::*action)()) {
        return [this, life, action]() -> Promise<void> {
            if (!life.expired())
                (this->*action)();
            return {};
        };
    };
    properties->add(std::make_shared<PropButton>("Export Overlay", false, nullptr, tool(&CEditorTrack::exportOverlay)));
    // The label appears only when there is a data store and it has a prefix.
    if (const auto& prefix = cmain->cdatastore ? cmain->cdatastore->prefix() : std::nullopt; prefix)
        properties->add(std::make_shared<utils::PropLabel>("namespace", *prefix));
    properties->add(std::make_shared<PropButton>("List tasks", false, nullptr, tool(&CEditorTrack::listTasks)));
    // The promise of the work is not passed on to the button, whose handler returns without
    // waiting for the files.
    properties->add(std::make_shared<PropButton>("Generate Atlas", false, nullptr, [this, life]() -> Promise<void> {
        if (!life.expired())
            generateAtlas();
        return {};
    }));
    properties->add(std::make_shared<PropButton>("List Scales", false, nullptr, tool(&CEditorTrack::listScales)));
    properties->add(std::make_shared<PropButton>("Fix Scales", false, nullptr, tool(&CEditorTrack::fixScales)));
    properties->add(std::make_shared<PropButton>("Purge unused", false, nullptr, tool(&CEditorTrack::purgeUnused)));
    properties->add(std::make_shared<PropButton>("Export texts", false, nullptr, [this, life]() -> Promise<void> {
        if (!life.expired())
            exportTexts();
        return {};
    }));
    return properties;
}

// Draws the entities of the selected zone into a PNG of the zone's size. Two quads are put into
// the live view for the drawing and must be out again afterwards, whether or not it succeeds.
void CEditorTrack::exportOverlay() {
    auto* editor = vceditorTrack();
    const auto vzone = editor ? editor->vselectedZone : nullptr;
    if (!vzone || !vzone->zone)
        return;
    const std::string id = vzone->zone->id;
    // The id goes into the file name below, so it is tested before the view is touched.
    if (!isSafeZoneId(id)) {
        log().warn("exportOverlay: refused zone id", id);
        alert("Invalid zone id: " + id);
        return;
    }
    const auto service = files();
    if (!service)
        return;
    const double height = vzone->zone->height;
    auto& layer = *vzone->vlayerEntities;
    // The whole zone rectangle, with the entities only.
    auto floor = std::make_shared<rt::Quad>(VTrackZone::WIDTH, height, 0);
    // The quad spans the zone, so the layer's bounds cover the full rectangle even where no entity
    // stands; the tiny alpha keeps it practically out of the picture.
    floor->setAlpha(0.001);
    // Index 0 puts it beneath the entities.
    layer.addChildAt(floor, 0);
    auto frame = std::make_shared<rt::Quad>(VTrackZone::WIDTH, height, 0);
    // The frame is a child of the zone view and not of the drawn layer, so it cuts off what sticks
    // out of the rectangle without being one of the layer's own pictures.
    vzone->addChild(frame);
    layer.setMask(frame);
    std::shared_ptr<rt::BitmapData> bitmap;
    std::string failure;
    // The exception is caught here so that the clean-up below runs on failure too. An empty bitmap
    // then marks the failure.
    try {
        bitmap = orvane::SceneUtils::drawToBitmapData(layer);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The mask is taken off before its quad is removed and disposed, so that the layer does not
    // refer to a disposed object.
    layer.setMask(nullptr);
    floor->removeFromParent();
    frame->removeFromParent();
    floor->dispose();
    frame->dispose();
    if (!bitmap) {
        log().warn("exportOverlay:", failure);
        alert("Export failed: " + failure);
        return;
    }
    const auto png = rt::BitmapCodec::encodePng(*bitmap);
    try {
        // The view looks straight into the PNG bytes without a copy, which holds because png lives
        // until the call has returned. Zone "a1" is saved as "zone_a1_overlay.png".
        service->save(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                      "zone_" + id + "_overlay.png");
    } catch (const std::exception& error) {
        alert(error.what());
    }
}

void CEditorTrack::listTasks() {
    // Without a story controller or a current chapter the clipboard is left as it was.
    const auto chapter = cmain->cstory ? cmain->cstory->getCurrentChapter() : nullptr;
    if (!chapter)
        return;
    copyToClipboard(CStory::createTaskList(*chapter));
}

// Writes one JSON array of file names per zone id. The lists are gathered first and the files
// written together at the end, so a list that fails means that no file is written.
Promise<void> CEditorTrack::generateAtlas() {
    const auto track = ctrack().track;
    if (!track)
        return Promise<void>::resolvedWith();
    // The ids are tested before the first list is requested, so a single refused id stops the
    // whole run with nothing written.
    for (const auto& zone : track->zones)
        if (!isSafeZoneId(zone->id)) {
            log().warn("generateAtlas: refused zone id", zone->id);
            alert("Invalid zone id: " + zone->id);
            return Promise<void>::resolvedWith();
        }
    std::map<std::string, Promise<std::vector<std::string>>> lists;
    // Keyed by zone id, which becomes the file name; the map also has the files written in the
    // order of their ids.
    for (const auto& zone : track->zones)
        lists.emplace(zone->id, ctrack().getAtlasList(zone->id));
    std::weak_ptr<void> life = lifeToken();
    return Promise<void>::all(lists).then(
        [this, life](const std::map<std::string, std::vector<std::string>>& done) {
            if (life.expired())
                return;
            // Fetched when the lists have arrived and not before, as the track view that may
            // supply it can change while they load.
            const auto service = files();
            if (!service)
                return;
            // A write that throws ends the loop, and its message is shown in place of "Files
            // created".
            try {
                for (const auto& [id, list] : done) {
                    // Made an array from the start, so a zone without files is written as [] and
                    // not as null.
                    Value json = Value::array();
                    for (const auto& file : list)
                        json.push_back(file);
                    service->write(json.dump(), "zones/" + id + ".json", orvane::FileAPI::DIRECTORY_DOCUMENTS);
                }
            } catch (const std::exception& error) {
                alert(error.what());
                return;
            }
            alert("Files created");
            service->explorer("zones", orvane::FileAPI::DIRECTORY_DOCUMENTS);
        },
        [this, life](const orvane::Reason& reason) {
            if (!life.expired())
                log().warn("generateAtlas:", reason.message());
        });
}

void CEditorTrack::listScales() {
    copyToClipboard(vctrack().getScalesList());
}

void CEditorTrack::fixScales() {
    std::weak_ptr<void> life = lifeToken();
    // The scales change only on an explicit yes. A "no", a rejected dialog and a missing user
    // interface leave them as they are.
    confirm("Confirm scale changes")
        .then(
            [this, life](bool yes) {
                // The controller may have gone while the question was open, hence the second test.
                if (yes && !life.expired())
                    vctrack().applyFixedScales();
            },
            [](const orvane::Reason&) {});
}

// Asks before deleting and names the assets in the question. With ten names or more it stops
// before asking, so the question lists nine at most.
void CEditorTrack::purgeUnused() {
    const auto names = vctrack().getUnusedAssetList();
    if (names.size() >= 10)
        return;
    std::string joined;
    // The separator goes before each name but the first: "a" and "b" give "a, b".
    for (const auto& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    std::weak_ptr<void> life = lifeToken();
    confirm("Delete " + std::to_string(names.size()) + " assets? " + joined)
        .then(
            [this, life](bool yes) {
                // The track view works out the assets to delete by itself; the names collected
                // above serve the question only.
                if (yes && !life.expired())
                    vctrack().purgeUnusedAssets();
            },
            [](const orvane::Reason&) {});
}

Promise<void> CEditorTrack::exportTexts() {
    // Without a story view there is nothing to export, and the promise is already resolved.
    auto* story = dynamic_cast<VCStory*>(cmain->vcstory.get());
    if (!story)
        return Promise<void>::resolvedWith();
    std::weak_ptr<void> life = lifeToken();
    return story->getTextExport().then(
        [this, life](const std::string& text) {
            if (!life.expired())
                copyToClipboard(text);
        },
        [life](const orvane::Reason& reason) {
            if (!life.expired())
                log().warn("exportTexts:", reason.message());
        });
}

// Track sheet ---------------------------------------------------------------------------------------

std::shared_ptr<Properties> CEditorTrack::createTrackProperties() {
    auto properties = std::make_shared<Properties>("Track");
    std::weak_ptr<void> life = lifeToken();
    properties->add(std::make_shared<PropButton>("Rewind all", false, nullptr, [this, life]() -> Promise<void> {
        auto* editor = life.expired() ? nullptr : vceditorTrack();
        if (!editor || !editor->vselectedZone || !editor->vselectedZone->zone)
            return {};
        const auto zone = editor->vselectedZone->zone;
        // The model is restored first, then the entity views follow it, and the edition comes last
        // so that it shows the restored values.
        zone->restore();
        vctrack().updateEntities(zone->entities);
        editor->updateEdition();
        return {};
    }));
    // Widens the selection through shared groups, one step deep: the groups of the selected
    // entities are collected, then the zone's entities in any of them are selected. With [tree]
    // and [tree, rock] selected, those in tree or rock follow. The groups that the newly found
    // entities bring along are not pursued.
    auto groups = std::make_shared<PropButton>("Select all groups", false, nullptr, [this, life]() -> Promise<void> {
        auto* editor = life.expired() ? nullptr : vceditorTrack();
        if (!editor || !editor->vselectedZone || !editor->vselectedZone->zone)
            return {};
        std::vector<std::string> names;
        for (const auto& entity : editor->getSelectedEntities())
            if (entity->groups)
                for (const auto& group : *entity->groups)
                    if (std::find(names.begin(), names.end(), group) == names.end())
                        names.push_back(group);
        // Without a group the present selection stays, instead of being replaced by an empty one.
        if (names.empty())
            return {};
        std::vector<std::shared_ptr<TrackEntity>> found;
        for (const auto& entity : editor->vselectedZone->zone->entities)
            if (std::any_of(names.begin(), names.end(), [&](const auto& name) { return entity->inGroup(name); }))
                found.push_back(entity);
        editor->selectEntities(found);
        return {};
    });
    groups->width = 250;
    properties->add(groups);
    // Selects the zone's entities that share a groupFile with a selected one.
    properties->add(std::make_shared<PropButton>("Select files", false, nullptr, [this, life]() -> Promise<void> {
        auto* editor = life.expired() ? nullptr : vceditorTrack();
        if (!editor || !editor->vselectedZone || !editor->vselectedZone->zone)
            return {};
        std::vector<std::string> files;
        for (const auto& entity : editor->getSelectedEntities()) {
            const std::string groupFile = entity->groupFile();
            // An empty groupFile is left out; otherwise one selected entity without it would pull
            // in every other one without it.
            if (!groupFile.empty() && std::find(files.begin(), files.end(), groupFile) == files.end())
                files.push_back(groupFile);
        }
        if (files.empty())
            return {};
        std::vector<std::shared_ptr<TrackEntity>> found;
        for (const auto& entity : editor->vselectedZone->zone->entities)
            if (std::find(files.begin(), files.end(), entity->groupFile()) != files.end())
                found.push_back(entity);
        editor->selectEntities(found);
        return {};
    }));
    // The mode belongs to VTrack and is shared by its users, so the prop is tied to it both ways:
    // input sets the mode, and the mode's signal sets the prop.
    auto mode = properties->add(std::make_shared<utils::PropBoolean>("Editor mode", VTrack::EDITOR_MODE));
    const std::weak_ptr<Prop> modeRef = mode;
    mode->signalInput.add([modeRef] {
        // A value that is not a boolean counts as off.
        if (const auto prop = modeRef.lock())
            VTrack::setEditorMode(prop->data().is_boolean() && prop->data().get<bool>());
    });
    if (VTrack::signalEditorModeChanged) {
        const auto slot = VTrack::signalEditorModeChanged->add([modeRef] {
            if (const auto prop = modeRef.lock()) {
                // The prop is refreshed through signalSet and not signalInput, which would call
                // setEditorMode again from within its own notification.
                prop->setData(VTrack::EDITOR_MODE);
                prop->signalSet.dispatch();
            }
        });
        // The signal can outlive this controller, so the slot is noted for dispose. Until then it
        // stays connected even after its sheet is dropped, and the weak prop makes it do nothing.
        modeSlots_.emplace_back(VTrack::signalEditorModeChanged, slot);
    }
    return properties;
}

// Entity sheets -------------------------------------------------------------------------------------

std::shared_ptr<Properties> CEditorTrack::createEntityProperties(const std::shared_ptr<TrackEntity>& entity) {
    // The sheet of one entity. Its input handler writes groups and attributes into the entity
    // immediately, but the view is refreshed once the author pauses.
    auto properties = std::make_shared<Properties>();
    auto groups = std::make_shared<PropArray>(PropArray::plainList, "groups", groupsValue(*entity));
    groups->newLine = true;
    // Group names already used in the zone serve as suggestions; an entity outside a zone has none
    // to offer.
    if (entity->zone) {
        Value used = Value::array();
        for (const auto& name : entity->zone->getAllGroupsUsed())
            used.push_back(name);
        groups->autocompleteList = used;
    }
    properties->add(groups);
    auto selectGroup = properties->add(std::make_shared<PropText>("Select Group"));
    selectGroup->setSelect(groupsSelect(*entity));
    // Starts empty because this prop is a command and not a value of the entity: choosing a group
    // selects its members.
    selectGroup->setData(nullptr);
    std::weak_ptr<void> life = lifeToken();
    const std::weak_ptr<TrackEntity> entityRef = entity;
    const std::weak_ptr<Prop> selectRef = selectGroup;
    selectGroup->signalInput.add([this, life, entityRef, selectRef] {
        const auto shown = entityRef.lock();
        const auto prop = selectRef.lock();
        auto* editor = life.expired() ? nullptr : vceditorTrack();
        if (!shown || !prop || !editor || !shown->zone || !prop->data().is_string())
            return;
        const std::string group = prop->data().get<std::string>();
        if (!group.empty())
            editor->selectEntities(shown->zone->getEntitiesByGroup(group));
    });
    const std::weak_ptr<Prop> groupsRef = groups;
    groups->signalInput.add([entityRef, groupsRef, selectRef] {
        const auto shown = entityRef.lock();
        const auto list = groupsRef.lock();
        const auto prop = selectRef.lock();
        if (!shown || !list || !prop)
            return;
        std::vector<std::string> names = textsOf(list->data());
        // A null pointer stands for "no group list" and differs from a pointer to an empty one.
        // The pointer leads to a local, valid for this call.
        shown->setGroups(list->data().is_array() ? &names : nullptr);
        // The choices follow the groups just edited, and signalSet makes the prop show them
        // without counting as input.
        prop->setSelect(groupsSelect(*shown));
        prop->signalSet.dispatch();
    });
    addStateProps(true, *properties, entity->state);

    // Holds the id of the pending refresh, 0 when none is pending. It is shared because the
    // handler, the loop's callback and timers_ all need the same value after this method has
    // returned.
    auto timer = std::make_shared<std::uint64_t>(0);
    keepTimer(timer);
    const std::weak_ptr<Properties> sheetRef = properties;
    properties->signalInput.add([this, life, entityRef, sheetRef, groupsRef, timer] {
        const auto shown = entityRef.lock();
        const auto sheet = sheetRef.lock();
        const auto list = groupsRef.lock();
        if (life.expired() || !shown || !sheet)
            return;
        const Value values = attributesOf(*sheet);
        if (list) {
            std::vector<std::string> names = textsOf(list->data());
            shown->setGroups(list->data().is_array() ? &names : nullptr);
        }
        // The attributes go in before the backup, so that the backup holds the edited state.
        shown->update(values);
        shown->backup();
        auto& loop = rt::Loop::current();
        // An earlier refresh that is still pending is dropped, so three inputs in quick succession
        // change the entity three times and its view once.
        if (*timer)
            loop.clearTimer(*timer);
        *timer = loop.setTimeout(REFRESH_DELAY, [this, life, entityRef, timer] {
            *timer = 0;
            const auto edited = entityRef.lock();
            // A deleted entity, or one whose zone was reloaded, has no view left to refresh.
            if (life.expired() || !edited || !edited->zone)
                return;
            if (auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get()))
                views->updateEntity(edited);
        });
    });
    return properties;
}

std::shared_ptr<Properties>
CEditorTrack::createEntityMultipleProperties(const std::vector<std::shared_ptr<TrackEntity>>& entities) {
    // The sheet for several entities. It offers groups, visibility and flipping only, since
    // positions and files differ from one entity to the next.
    auto properties = std::make_shared<Properties>();
    auto groups = std::make_shared<PropArray>(PropArray::plainList, "groups", unionOfGroups(entities));
    groups->newLine = true;
    if (!entities.empty() && entities.front()->zone) {
        Value used = Value::array();
        for (const auto& name : entities.front()->zone->getAllGroupsUsed())
            used.push_back(name);
        groups->autocompleteList = used;
    }
    properties->add(groups);
    // Held weakly, so an open sheet does not keep deleted entities alive. alive() gives those that
    // are left, in their original order.
    std::vector<std::weak_ptr<TrackEntity>> refs(entities.begin(), entities.end());
    auto alive = [refs] {
        std::vector<std::shared_ptr<TrackEntity>> out;
        for (const auto& ref : refs)
            if (auto entity = ref.lock())
                out.push_back(std::move(entity));
        return out;
    };
    std::weak_ptr<void> life = lifeToken();
    const std::weak_ptr<Prop> groupsRef = groups;
    groups->signalInput.add([this, life, alive, groupsRef] {
        if (life.expired())
            return;
        // Copying replaces the groups of each entity with the whole list, so an entity in [a] and
        // one in [b] both end up in [a, b]. That loses the differences between them, hence the
        // question.
        confirm("Copy ALL groups to ALL items selected?")
            .then(
                [alive, groupsRef](bool yes) {
                    const auto list = groupsRef.lock();
                    if (!list)
                        return;
                    if (yes) {
                        // The entities and the list are read when the answer comes, not when the
                        // question was put.
                        for (const auto& entity : alive()) {
                            std::vector<std::string> names = textsOf(list->data());
                            entity->setGroups(list->data().is_array() ? &names : nullptr);
                        }
                        return;
                    }
                    // After a "no" the prop goes back to the union of what the entities really
                    // have, shown through signalSet so that the question is not asked again.
                    list->setData(unionOfGroups(alive()));
                    list->signalSet.dispatch();
                },
                [alive, groupsRef](const orvane::Reason&) {
                    // A rejected question, which includes the case without a user interface, is
                    // treated like a "no".
                    if (const auto list = groupsRef.lock()) {
                        list->setData(unionOfGroups(alive()));
                        list->signalSet.dispatch();
                    }
                });
    });
    for (const auto& [name, shown] : {std::pair{"v", "visible"}, std::pair{"f", "flipped"}}) {
        auto prop = properties->add(std::make_shared<PropText>(name));
        prop->displayName = shown;
        prop->width = 150;
        // Null comes first and means "leave as it is", because the entities may differ; the input
        // handler below drops it.
        prop->setSelect(Value::array({nullptr, "y", "n"}));
        prop->setData(nullptr);
    }
    // Mirrors the entities about the x of the first one still alive and turns each picture over.
    // With the first at 100, one at 130 moves to 70 and one at 80 to 120.
    properties->add(std::make_shared<PropButton>("symettry", false, nullptr, [this, life, alive]() -> Promise<void> {
        const auto list = alive();
        if (life.expired() || list.empty())
            return {};
        // Read before the loop, which leaves the x of this first entity alone.
        const double x0 = numberOf(list.front()->state["x"]);
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto& state = list[i]->state;
            if (i > 0) {
                // Only the whole part of the distance is mirrored: from 100, an entity at 130.6 is
                // 30 away and lands on 70.
                const double difference = std::trunc(numberOf(state["x"]) - x0);
                state["x"] = x0 - difference;
            }
            // A missing value counts as not flipped and becomes "y".
            state["f"] = textOf(state["f"]) == "y" ? "n" : "y";
            list[i]->backup();
        }
        // A click is a single change, so the views follow without the delay used for typing.
        vctrack().updateEntities(list);
        return {};
    }));
    auto timer = std::make_shared<std::uint64_t>(0);
    keepTimer(timer);
    const std::weak_ptr<Properties> sheetRef = properties;
    properties->signalInput.add([this, life, alive, sheetRef, timer] {
        const auto sheet = sheetRef.lock();
        if (life.expired() || !sheet)
            return;
        Value values = attributesOf(*sheet);
        // An unset choice would otherwise overwrite the value of each entity. With "visible" set
        // to "n" and "flipped" left null, just "v" is passed on. Groups are not written here, as
        // they wait for the confirmation above.
        for (const char* key : {"v", "f"})
            if (values.contains(key) && textOf(values[key]).empty())
                values.erase(key);
        for (const auto& entity : alive()) {
            entity->update(values);
            entity->backup();
        }
        auto& loop = rt::Loop::current();
        if (*timer)
            loop.clearTimer(*timer);
        *timer = loop.setTimeout(REFRESH_DELAY, [this, life, alive, timer] {
            *timer = 0;
            if (life.expired())
                return;
            // Entities that have left their zone since the input have no view to refresh; with
            // none left the track view is not called.
            std::vector<std::shared_ptr<TrackEntity>> placed;
            for (const auto& entity : alive())
                if (entity->zone)
                    placed.push_back(entity);
            if (!placed.empty())
                if (auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get()))
                    views->updateEntities(placed);
        });
    });
    return properties;
}

// State props ---------------------------------------------------------------------------------------

void CEditorTrack::addStateProps(bool isInitialState, Properties& properties, const Value& state) {
    // A named local, because s may refer to it until the method ends; a value that is no object
    // then reads as a state without attributes.
    const Value empty = Value::object();
    const Value& s = state.is_object() ? state : empty;
    auto file = createFileProp("file");
    file->setData(s.contains("file") ? s["file"] : Value(nullptr));
    properties.add(file);
    // Carries a file without showing it. The file prop starts browsing from it when its own value
    // is empty, and setting it refreshes the animation list.
    std::shared_ptr<Prop> fileHidden;
    if (!isInitialState) {
        fileHidden = properties.add(std::make_shared<Prop>("fileHidden"));
        fileHidden->hasView = false;
    }
    // An attribute absent from the state shows the first choice. For an initial state that is "y"
    // for visible and "n" for flipped; otherwise the null put in front comes first.
    auto choice = [&](const char* name, const char* shown, Value list) {
        auto prop = std::make_shared<PropText>(name);
        prop->displayName = shown;
        prop->width = 100;
        if (!isInitialState)
            list.insert(list.begin(), nullptr);
        prop->setSelect(list);
        prop->setData(s.contains(name) ? s[name] : list.front());
        return properties.add(prop);
    };
    choice("v", "visible", Value::array({"y", "n"}));
    choice("f", "flipped", Value::array({"n", "y"}));
    if (isInitialState) {
        auto x = properties.add(wholeNumber("x", s.value("x", Value(0)), 180));
        auto y = properties.add(wholeNumber("y", s.value("y", Value(0)), 180));
        auto z = wholeNumber("z", s.value("z", Value(0)), 180);
        // The height from which the next edit of z is counted; shared, as two handlers read and
        // write it.
        auto lastZ = std::make_shared<double>(numberOf(z->data()));
        const std::weak_ptr<Prop> zRef = z, yRef = y;
        // The picture keeps its place on screen (y − z) while its ground point moves.
        z->signalInput.add([zRef, yRef, lastZ] {
            const auto zp = zRef.lock();
            const auto yp = yRef.lock();
            if (!zp || !yp)
                return;
            const double now = numberOf(zp->data());
            // With y 500 and z 0, entering z 40 makes y 540, so y − z is still 500.
            yp->setData(numberOf(yp->data()) + (now - *lastZ));
            *lastZ = now;
            // Raised as input so that y's listeners treat the shifted value like one typed by the
            // author.
            yp->signalInput.dispatch();
        });
        // A height that code shows (after a depth drag) is where the next edit counts from.
        z->signalSet.add([zRef, lastZ] {
            // If code sets z from 0 to 60 and the author then types 70, y moves by 10 and not by
            // 70.
            if (const auto zp = zRef.lock())
                *lastZ = numberOf(zp->data());
        });
        properties.add(z);
        auto layer = properties.add(wholeNumber("l", s.value("l", Value(0)), 80));
        layer->displayName = "layer";
        (void)x;
    }
    auto animation = properties.add(std::make_shared<PropText>("a"));
    animation->displayName = "animation";
    animation->width = 200;
    // Provisional choices until refresh has loaded the file and knows its animations.
    animation->setSelect(Value::array({nullptr, "none"}));
    animation->setData(nullptr);
    auto mode = properties.add(std::make_shared<PropText>("am"));
    mode->displayName = "anim mode";
    mode->width = 140;
    mode->setSelect(Value::array({"repeat", "once", "once_wait"}));
    // A state without a mode shows "repeat".
    mode->setData(s.contains("am") ? s["am"] : Value("repeat"));

    // The animation list follows the file; the remembered animation survives a picture in between.
    auto remembered = std::make_shared<Value>(s.contains("a") ? s["a"] : Value(nullptr));
    // Counts the refreshes, so that a load can tell whether a newer one has begun.
    auto run = std::make_shared<unsigned>(0);
    std::weak_ptr<void> life = lifeToken();
    const std::weak_ptr<Prop> animationRef = animation;
    auto refresh = [this, life, animationRef, remembered, run, isInitialState](const Value& fileValue) {
        const auto prop = animationRef.lock();
        if (!prop || life.expired())
            return;
        // Raised before the path is looked at, so clearing the file also cancels a load under way.
        // If file A takes run 1 and file B run 2, a late answer for A finds 2 instead of 1 and is
        // dropped.
        const unsigned mine = ++*run;
        const std::string path = textOf(fileValue);
        // Without a file the remembered animation is forgotten too, unlike after a file that has
        // no asset.
        if (path.empty()) {
            *remembered = nullptr;
            prop->setSelect(Value::array({nullptr}));
            prop->setData(nullptr);
            prop->signalSet.dispatch();
            return;
        }
        auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get());
        if (!views)
            return;
        views->loadStateAssets(Value{{"file", path}})
            .then(
                [animationRef, remembered, run, mine, isInitialState](const TrackStateAssets& loaded) {
                    const auto shown = animationRef.lock();
                    if (!shown || *run != mine)
                        return;
                    // The prop is emptied but remembered is kept: with "walk" remembered, a
                    // picture shows null, and a later file that has "walk" shows it again.
                    if (!loaded.asset) {
                        shown->setSelect(Value::array({nullptr}));
                        shown->setData(nullptr);
                        shown->signalSet.dispatch();
                        return;
                    }
                    // The fixed choices stand in front of the file's own names; null is offered
                    // only where the state may leave the animation open.
                    Value list =
                        isInitialState ? Value::array({"none", "auto"}) : Value::array({nullptr, "none", "auto"});
                    std::vector<std::string> names = loaded.asset->getAnimationNames();
                    std::sort(names.begin(), names.end());
                    for (const auto& name : names)
                        list.push_back(name);
                    shown->setSelect(list);
                    // The animation is kept if the new file has it. If not, the first choice takes
                    // over: "none" for an initial state, null otherwise. The result is remembered
                    // in turn.
                    const bool held = std::find(list.begin(), list.end(), *remembered) != list.end();
                    shown->setData(held ? *remembered : list.front());
                    *remembered = shown->data();
                    shown->signalSet.dispatch();
                },
                [](const orvane::Reason&) {});
    };
    const std::weak_ptr<Prop> fileRef = file;
    auto fromFile = [refresh, fileRef] {
        if (const auto prop = fileRef.lock())
            refresh(prop->data());
    };
    // Connected to both signals, so the list follows a file set by code as well as one chosen by
    // the author.
    file->signalSet.add(fromFile);
    file->signalInput.add(fromFile);
    if (fileHidden) {
        const std::weak_ptr<Prop> hiddenRef = fileHidden;
        fileHidden->signalSet.add([refresh, hiddenRef] {
            if (const auto prop = hiddenRef.lock())
                refresh(prop->data());
        });
    }
    // Otherwise the list is filled when the file or fileHidden prop is next set or the author
    // picks a file.
    if (isInitialState)
        fromFile();
}

// An empty path has no name, which is kept apart from an empty name so that callers can supply
// their own text.
std::optional<std::string> CEditorTrack::getFileName(std::string_view path) {
    if (path.empty())
        return std::nullopt;
    return CTrack::getFileName(path);
}

// The label on a file button: the name without its path, shortened to 24 characters, or the word
// "null" when no file is set.
std::string CEditorTrack::fileLabel(const Value& value) {
    const auto name = getFileName(textOf(value));
    if (!name)
        return "null";
    return orvane::StringUtils::truncate(*name, 24, "..", 0.5);
}

// Compares addresses, so a button of the same name made elsewhere does not count. Expired entries
// yield null, which equals no real prop.
bool CEditorTrack::isFileProp(const Prop& prop) const {
    return std::any_of(fileProps_.begin(), fileProps_.end(),
                       [&](const std::weak_ptr<PropButton>& made) { return made.lock().get() == &prop; });
}

std::shared_ptr<PropButton> CEditorTrack::createFileProp(const std::string& name) {
    auto prop = std::make_shared<PropButton>(name, true);
    // Buttons of dropped sheets are cleared out on each creation, which keeps the list from
    // growing.
    std::erase_if(fileProps_, [](const std::weak_ptr<PropButton>& made) { return made.expired(); });
    fileProps_.push_back(prop);
    prop->width = 300;
    prop->formattor = [](const Value& value) { return fileLabel(value); };
    const std::weak_ptr<PropButton> propRef = prop;
    const auto modifier = cmainEditorModifier;
    // The prop holds this handler, so the handler must hold the prop weakly. The modifier is
    // captured directly, and no access to the controller is needed.
    prop->click = [propRef, modifier]() -> Promise<void> {
        const auto shown = propRef.lock();
        if (!shown || !modifier)
            return {};
        // Browsing starts at the prop's own file, else at the one in fileHidden, else without a
        // starting point.
        std::string start = textOf(shown->data());
        if (start.empty() && shown->properties)
            if (const auto hidden = shown->properties->getProp("fileHidden"))
                start = textOf(hidden->data());
        return modifier->browseForFile(start.empty() ? std::nullopt : std::optional<std::string>(start))
            .then(
                [propRef](const std::string& path) {
                    const auto picked = propRef.lock();
                    if (!picked || path.empty())
                        return;
                    // The value is set first and input raised after, since the listeners read the
                    // prop's data.
                    picked->setData(path);
                    picked->signalInput.dispatch();
                },
                [](const orvane::Reason&) {});
    };
    return prop;
}

// Only the first dropped name is used, as the prop holds one file; it is then handled as if the
// author had picked it.
void CEditorTrack::onDropPropFiles(PropButton& file, const std::vector<std::string>& names) {
    if (names.empty())
        return;
    if (!VCTrack::isAllowedFile(names.front())) {
        log().warn("onDropPropFiles: refused path", names.front());
        return;
    }
    file.setData(names.front());
    file.signalInput.dispatch();
}

// Creates one entity per accepted file in the zone, once that file's assets have loaded. The loads
// run side by side, so the entities may be added in another order than the names.
void CEditorTrack::onDropTrackFiles(const std::shared_ptr<TrackZone>& zone, const std::vector<std::string>& names,
                                    double x, double y) {
    if (!zone)
        return;
    std::weak_ptr<void> life = lifeToken();
    const std::weak_ptr<TrackZone> zoneRef = zone;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = names[i];
        if (!VCTrack::isAllowedFile(name)) {
            log().warn("onDropTrackFiles: refused path", name);
            continue;
        }
        // The files are laid out along a diagonal so that they do not cover one another: dropped
        // at 100, 100, the third lies at 140, 140. A refused name still uses up its place.
        Value state{{"file", name}, {"x", x + 20.0 * double(i)}, {"y", y + 20.0 * double(i)}};
        vctrack().loadStateAssets(state).then(
            [this, life, zoneRef, name, state](const TrackStateAssets&) {
                // The zone may have been dropped during the load; the file is then ignored.
                const auto target = zoneRef.lock();
                if (life.expired() || !target)
                    return;
                // The id is asked for after the load, so that it is chosen against the entities
                // the zone has by then.
                const std::string id = target->getAvailableId(getFileName(name).value_or(name));
                auto entity = ctrack().createEntity(Value{{"i", id}, {"s", state}});
                ctrack().addEntity(*target, entity);
                // The stacking is refreshed only if the track is shown and has a view for this
                // zone; the entity has been added to the model either way.
                if (auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get()); views && views->vtrack)
                    if (const auto vzone = views->vtrack->getVTrackZone(target->id))
                        vzone->updateZ();
            },
            [name](const orvane::Reason& reason) {
                log().warn("onDropTrackFiles: not loaded", name, reason.message());
            });
    }
}

// Asset sheet ---------------------------------------------------------------------------------------

std::shared_ptr<Properties> CEditorTrack::createAssetProperties(const std::shared_ptr<TrackAsset>& asset,
                                                                const Value& state) {
    auto properties = std::make_shared<Properties>();
    // Without an asset the sheet is empty but not null, so callers can show it as it is.
    if (!asset)
        return properties;
    // A stand-alone entity that is not added to a zone here; its position is zeroed because it
    // only serves the preview.
    auto preview = ctrack().createEntity(Value{{"i", "editing-asset"}, {"s", state}});
    preview->state["x"] = 0;
    preview->state["y"] = 0;
    properties->add(std::make_shared<PropTrackAsset>("asset", preview));
    properties->add(wholeNumber("width", asset->w));
    properties->add(wholeNumber("height", asset->h));
    properties->add(std::make_shared<PropNumber>("scale", asset->s, false, 2));
    properties->add(wholeNumber("tipX", asset->tX));
    properties->add(wholeNumber("tipY", asset->tY));
    std::weak_ptr<void> life = lifeToken();
    const std::weak_ptr<TrackAsset> assetRef = asset;
    const std::weak_ptr<Properties> sheetRef = properties;
    properties->signalInput.add([this, life, assetRef, sheetRef] {
        const auto edited = assetRef.lock();
        const auto sheet = sheetRef.lock();
        if (life.expired() || !edited || !sheet)
            return;
        const Value values = sheet->getData();
        // The model keeps whole numbers, so a typed 12.5 is stored as 13.
        auto whole = [&](const char* key) { return roundHalfUp(numberOf(values.value(key, Value(0)))); };
        // Limited to 0 before the cast, because a negative size would wrap to a huge unsigned
        // value; the tips below are signed and may be negative.
        edited->w = static_cast<unsigned>(std::max(0L, whole("width")));
        edited->h = static_cast<unsigned>(std::max(0L, whole("height")));
        edited->s = numberOf(values.value("scale", Value(1)));
        edited->tX = static_cast<int>(whole("tipX"));
        edited->tY = static_cast<int>(whole("tipY"));
        if (edited->signalChanged)
            edited->signalChanged->dispatch();
        // The stacking in the selected zone is refreshed after the asset's own listeners have been
        // told.
        if (auto* editor = vceditorTrack(); editor && editor->vselectedZone)
            editor->vselectedZone->updateZ();
    });
    return properties;
}

// Zones ---------------------------------------------------------------------------------------------

std::shared_ptr<TrackEditor> CEditorTrack::createTrackEditor(const std::shared_ptr<Track>& track) {
    auto editor = std::make_shared<TrackEditor>();
    editor->track = track;
    editor->properties = std::make_shared<Properties>("Track");
    std::weak_ptr<void> life = lifeToken();
    editor->properties->add(std::make_shared<PropButton>("Add Zone", false, nullptr, [this, life]() -> Promise<void> {
        if (life.expired())
            return {};
        // The zone is added to the model before the edition is shown anew, so that it appears
        // there.
        ctrack().addNewZone();
        if (auto* views = vceditorTrack())
            views->showZonesEdition();
        return {};
    }));
    if (track)
        for (const auto& zone : track->zones)
            editor->zones.push_back(createZoneProperties(zone));
    return editor;
}

std::shared_ptr<Properties> CEditorTrack::createZoneProperties(const std::shared_ptr<TrackZone>& zone) {
    auto properties = std::make_shared<Properties>("Zone");
    auto id = properties->add(std::make_shared<PropText>("id", zone->id));
    id->width = 80;
    auto name = properties->add(std::make_shared<PropText>("name", zone->name));
    name->width = 400;
    properties->add(wholeNumber("height", zone->height));
    auto color = std::make_shared<PropNumber>("color", zone->color, true, 0);
    Value colors = Value::array();
    for (unsigned value : COLORS)
        colors.push_back(value);
    color->setSelect(colors);
    // Shows the colour in hexadecimal without leading zeros: 16711680 becomes "ff0000" and 255
    // becomes "ff". Negative values show as 0.
    color->formattor = [](const Value& value) {
        std::ostringstream out;
        out << std::hex << static_cast<unsigned long>(std::max(0.0, numberOf(value)));
        return out.str();
    };
    color->setData(zone->color);
    properties->add(color);
    std::weak_ptr<void> life = lifeToken();
    const std::weak_ptr<TrackZone> zoneRef = zone;
    const std::weak_ptr<Properties> sheetRef = properties;
    properties->signalInput.add([this, life, zoneRef, sheetRef] {
        const auto edited = zoneRef.lock();
        const auto sheet = sheetRef.lock();
        if (life.expired() || !edited || !sheet)
            return;
        // A snapshot of the sheet at this input. The load may finish after further input, which
        // brings a snapshot of its own.
        const Value values = sheet->getData();
        // The zone is loaded before it is changed, so that a change of height finds its content
        // there.
        auto done =
            ctrack().loadZone(edited->id).then([this, life, zoneRef, values](const std::shared_ptr<TrackZone>&) {
                const auto target = zoneRef.lock();
                if (life.expired() || !target)
                    return Promise<void>::resolvedWith();
                // Limited to 0 before the cast to an unsigned value.
                target->color = static_cast<unsigned>(std::max(0.0, numberOf(values.value("color", Value(0)))));
                if (values.contains("name"))
                    target->name = textOf(values["name"]);
                // A zone keeps its id: the "id" value is shown only.
                const long height = roundHalfUp(numberOf(values.value("height", Value(0))));
                Promise<void> moved = Promise<void>::resolvedWith();
                // A negative height is ignored, and an equal one skipped, so that editing the name
                // or colour does not load the chapters.
                if (height >= 0 && static_cast<unsigned>(height) != target->height)
                    moved = setZoneHeight(*target, static_cast<unsigned>(height));
                // Listeners are told at once, while the chapters may still be moving; the returned
                // promise covers those moves, so the loading modal stays until they end.
                target->signalChanged.dispatch();
                if (const auto& track = ctrack().track)
                    track->signalChanged.dispatch();
                return moved;
            });
        if (cmain->ui)
            cmain->ui->withLoadingModal(done);
    });
    return properties;
}

// Changes the height and moves the animations of the chapters set in this zone by the same amount.
// The promise resolves when those chapters are loaded and moved.
Promise<void> CEditorTrack::setZoneHeight(TrackZone& zone, unsigned newHeight) {
    log().debug("setZoneHeight:", zone.id, zone.height, newHeight);
    // Computed as signed before the height changes: from 1000 to 1200 gives 200 and back gives
    // -200, where unsigned subtraction would wrap.
    const long dy = static_cast<long>(newHeight) - static_cast<long>(zone.height);
    if (dy == 0)
        return Promise<void>::resolvedWith();
    zone.setHeight(newHeight);
    auto* story = dynamic_cast<CStory*>(cmain->cstory.get());
    // Without a story the new height stands and there are no animations to move.
    if (!story || !story->story)
        return Promise<void>::resolvedWith();
    std::vector<Promise<void>> moves;
    for (const auto& chapter : story->story->chapters)
        if (chapter && chapter->zone == zone.id) {
            // Copied because the callback runs later and needs the id after this loop has ended.
            const std::string chapterId = chapter->id;
            moves.push_back(
                story->loadChapter(chapterId).then([chapterId, dy](const std::shared_ptr<StoryChapter>& loaded) {
                    log().debug("setZoneHeight: chapter", chapterId, dy);
                    loaded->moveAllAnimations(static_cast<int>(dy));
                }));
        }
    // With no chapter in the zone the list is empty, and there is nothing to wait for.
    return Promise<void>::all(std::move(moves)).then([] {});
}

// Records a sheet's timer so that dispose can cancel it. A use count of 1 means that timers_ alone
// still holds it.
void CEditorTrack::keepTimer(const std::shared_ptr<std::uint64_t>& timer) {
    // The timers of dropped sheets that are not running are forgotten.
    std::erase_if(timers_, [](const auto& kept) { return *kept == 0 && kept.use_count() == 1; });
    timers_.push_back(timer);
}

// May run more than once: both lists are emptied, so a second call finds nothing left to do.
void CEditorTrack::dispose() {
    for (auto& [signal, slot] : modeSlots_)
        if (const auto shown = signal.lock())
            shown->remove(slot);
    modeSlots_.clear();
    auto& loop = rt::Loop::current();
    for (const auto& timer : timers_)
        if (*timer) {
            // The id is also set to 0, because a sheet still open shares it and would otherwise
            // take the cancelled timer for a pending one.
            loop.clearTimer(*timer);
            *timer = 0;
        }
    timers_.clear();
}

} // namespace match3
