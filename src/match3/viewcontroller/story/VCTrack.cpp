/*
 * Moves the screen between track zones and keeps entity views in step with their states. A travel
 * selects the zone, then either centres on it or takes the shown zones out, loads the new ones and
 * adds them. An entity change loads the new state's asset while the present view plays out, then
 * alters or replaces that view and plays it in. Size, scale and offset of each file sit in records
 * made from ASSET_DATA, with open sizes filled in as textures load. Chains test a weak life token
 * before they touch members and reject with REBOOTING once the object is gone.
 */
#include "match3/viewcontroller/story/VCTrack.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityImage.h"
#include "match3/view/story/track/VTrackEntitySkeletal.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/Err.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/multiplatform/file/FileAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "runtime/display/Texture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace match3 {

namespace {

using orvane::Promise;
using orvane::Reason;
using orvane::Value;

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.story.VCTrack"));
    return log;
}

// A missing key and a value that isn't a string both read as empty, which loadStateAssets takes as
// "no file".
std::string text(const Value& state, const char* key) {
    const auto it = state.find(key);
    return it != state.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Splits at either slash; the extra pass at i == path.size() closes the last piece. Empty pieces
// are kept, so "track//a" gives "track", "" and "a", and isAllowedFile gets to judge each of them.
// The pieces are views into `path`, which must outlive them.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '\\' || path[i] == '/') {
            parts.push_back(path.substr(begin, i - begin));
            begin = i + 1;
        }
    return parts;
}

// Scales the editor points out: too far from 1 to be meant.
bool isOddScale(double s) {
    // Both bounds count as odd: 0.7 and 1.3 are pointed out, 0.71 and 1.29 are not.
    return s <= 0.7 || s >= 1.3;
}

} // namespace

VCTrack::VCTrack(CMain* cmain) : VCController(cmain) {}

VCTrack::~VCTrack() = default;

// An app without a track view-controller throws here too, as dynamic_cast of null gives null.
VCTrack& VCTrack::of(CMain& cmain) {
    auto* views = dynamic_cast<VCTrack*>(cmain.vctrack.get());
    if (!views)
        throw std::logic_error("VCTrack: the app's track view-controller is of another kind");
    return *views;
}

// Replaces the view that later travels and entity changes work on. A chain that took the earlier
// view into a local goes on with that one.
SeamedView<IVTrackView> VCTrack::createVTrack() {
    vtrack = std::make_shared<VTrack>(cmain);
    return vtrack;
}

CTrack* VCTrack::ctrack() const {
    return dynamic_cast<CTrack*>(cmain->ctrack.get());
}

// A table that isn't an object counts as empty. Either way listed_ gets a value, so from here on
// listsAsset answers true or false. _assets isn't cleared: a record whose file the new table lacks
// keeps its place.
void VCTrack::setAssetData(const Value& table) {
    ASSET_DATA = table.is_object() ? table : Value::object();
    listed_.emplace();
    listed_->reserve(ASSET_DATA.size());
    // Each record finds its entry here rather than by a search of the whole table.
    struct Making {
        VCTrack& track;
        // Runs on an exception as well. Both pointers lead into ASSET_DATA and would dangle once
        // the table changes.
        ~Making() { track.making_ = {}; }
    } making{*this};
    for (auto it = ASSET_DATA.begin(); it != ASSET_DATA.end(); ++it) {
        listed_->insert(it.key());
        // createTrackAsset compares its file with this key and takes the value without a search.
        // ASSET_DATA must not change while the loop runs, or the pointers and the iterator go bad.
        making_ = {&it.key(), &*it};
        createTrackAsset(it.key());
    }
}

// Three answers: no value until setAssetData has run, then whether the table lists the file. A
// record made later by getTrackAsset doesn't make its file listed.
std::optional<bool> VCTrack::listsAsset(const std::string& file) const {
    if (!listed_)
        return std::nullopt;
    return listed_->contains(file);
}

// Written from the records, not from ASSET_DATA, so files first met while loading and values
// changed on a record are included.
Value VCTrack::getAssetData() const {
    Value table = Value::object();
    for (const auto& [file, record] : _assets) {
        Value entry = record->toJSON();
        // A size no texture has given yet is a stand-in; saving it would win over the texture.
        if (const auto open = openSize_.find(file); open != openSize_.end()) {
            // `first` stands for an open width and `second` for an open height: {false, true}
            // keeps "w" and drops "h".
            if (open->second.first)
                entry.erase("w");
            if (open->second.second)
                entry.erase("h");
        }
        // The records hold each file once: appended as they come, with no search for a member of the
        // same name, so a table of many files is written in time linear in them.
        table.get_ref<Value::object_t&>().emplace_back(file, std::move(entry));
    }
    return table;
}

// The defaults give way to the caller's size, and that to the table: with 512 by 256 passed and
// only "w": 400 listed, the record gets 400 by 256. A repeated call puts a new record into
// _assets, while holders of the earlier one keep theirs.
std::shared_ptr<TrackAsset> VCTrack::createTrackAsset(const std::string& file, unsigned width, unsigned height) {
    auto record = std::make_shared<TrackAsset>(CMain::IS_EDITOR);
    record->file = file;
    record->w = width ? width : 300;
    record->h = height ? height : 300;
    // These note whether the table gave a size, which the value can't tell. With only "w": 400
    // listed and no size passed, the record is 400 by 300 and just the height stays open.
    bool hasW = false, hasH = false;
    const Value* entry = nullptr;
    if (making_.first && *making_.first == file) {
        entry = making_.second;
    } else if (const auto found = ASSET_DATA.find(file); found != ASSET_DATA.end()) {
        entry = &*found;
    }
    if (entry && entry->is_object()) {
        // A missing key or a value that isn't a number leaves the field as it was.
        const auto number = [&entry](const char* key) -> std::optional<double> {
            const auto it = entry->find(key);
            if (it == entry->end() || !it->is_number())
                return std::nullopt;
            return it->get<double>();
        };
        // Clamped before the cast, since converting a double outside the target's range is
        // undefined: -5 gives 0, 12.9 gives 12 and 5e9 gives 4294967295.
        const auto whole = [](double value) { return static_cast<unsigned>(std::clamp(value, 0.0, 4294967295.0)); };
        if (const auto w = number("w")) {
            record->w = whole(*w);
            hasW = true;
        }
        if (const auto h = number("h")) {
            record->h = whole(*h);
            hasH = true;
        }
        if (const auto s = number("s"))
            record->s = *s;
        if (const auto tX = number("tX"))
            record->tX = static_cast<int>(std::clamp(*tX, -1e9, 1e9));
        if (const auto tY = number("tY"))
            record->tY = static_cast<int>(std::clamp(*tY, -1e9, 1e9));
    }
    // A size the table leaves out comes from the first texture loaded for the file.
    if ((!hasW && !width) || (!hasH && !height))
        openSize_[file] = {!hasW && !width, !hasH && !height};
    else
        openSize_.erase(file);
    _assets[file] = record;
    return record;
}

std::shared_ptr<TrackAsset> VCTrack::getTrackAsset(const std::string& file, unsigned width, unsigned height) {
    const auto it = _assets.find(file);
    if (it == _assets.end())
        return createTrackAsset(file, width, height);
    const auto& record = it->second;
    // A size counts only when both sides are above zero, so a texture without extent leaves the
    // open sides for a later one.
    if (width && height) {
        // In the editor each size passed overwrites the record. Elsewhere it fills just the open
        // sides, and once: for a record of 400 by 300 with the height open, a 512 by 256 texture
        // gives 400 by 256, and later textures change nothing.
        if (CMain::IS_EDITOR) {
            record->w = width;
            record->h = height;
        } else if (const auto open = openSize_.find(file); open != openSize_.end()) {
            if (open->second.first)
                record->w = width;
            if (open->second.second)
                record->h = height;
            openSize_.erase(open);
        }
    }
    return record;
}

// Each component must pass isSafeComponent and hold no space. After that "track/images/a" and
// "track/skeletal/a/skeleton" are allowed, while "track/images" is too short and
// "track/skeletal/skeleton" lacks the fourth component.
bool VCTrack::isAllowedFile(std::string_view file) {
    const auto parts = components(file);
    for (const auto part : parts)
        if (!orvane::AssetFolder::isSafeComponent(part) || part.find(' ') != std::string_view::npos)
            return false;
    if (parts.size() < 3 || parts[0] != "track")
        return false;
    if (parts[1] == "images")
        return true;
    return parts[1] == "skeletal" && parts.size() >= 4 && parts.back() == "skeleton";
}

// The class follows the entity's present state, so a caller that changes the state has to update
// the entity first. A null entity falls to the image view.
std::shared_ptr<VTrackEntity> VCTrack::createVEntity(const std::shared_ptr<TrackEntity>& entity) {
    std::shared_ptr<VTrackEntity> view;
    if (entity && entity->isSkeletal())
        view = std::make_shared<VTrackEntitySkeletal>(cmain);
    else
        view = std::make_shared<VTrackEntityImage>(cmain);
    view->setup(entity);
    return view;
}

// The pointer leads into loaded_ and is meant for use at once: dispose clears the map, and another
// load of the file overwrites the entry.
const TrackStateAssets* VCTrack::loadedAssets(std::string_view file) const {
    const auto it = loaded_.find(file);
    return it != loaded_.end() ? &it->second : nullptr;
}

Promise<void> VCTrack::loadTrackState(const Value& state) {
    return loadStateAssets(state).then([](const TrackStateAssets&) {});
}

// Images and skeletons fail differently. An image that is refused or can't be loaded resolves with
// TEXTURE_MISSING, so something is still drawn; a skeleton rejects, and playChangeVEntity then
// leaves the state unchanged. A state without a file resolves with empty assets and leaves loaded_
// alone.
Promise<TrackStateAssets> VCTrack::loadStateAssets(const Value& state) {
    const std::string file = text(state, "file");
    if (file.empty())
        return Promise<TrackStateAssets>::resolvedWith(TrackStateAssets{});
    const bool allowed = isAllowedFile(file);
    if (!allowed)
        log().warn("loadTrackState: refused path", file);
    std::weak_ptr<void> life = lifeToken();
    if (TrackEntity::isSkeletalFile(file)) {
        if (!allowed || !cmain->cassets)
            return Promise<TrackStateAssets>::rejectedWith(orvane::Err(orvane::Err::INVALID_DATA, file));
        return cmain->cassets->loadTrackSkeletal(file).then([this, life, file](const CAssets::SkeletonPtr& data) {
            if (life.expired())
                throw Reason(orvane::Err::REBOOTING);
            TrackStateAssets assets;
            assets.asset = std::make_shared<orvane::SkeletalAsset>(file, data);
            assets.trackAsset = getTrackAsset(file);
            loaded_[file] = assets;
            return assets;
        });
    }
    // Serves a refused path, an absent asset controller, a null texture and a failed load. The
    // result goes into loaded_ like a real one, and no size is passed, so the record's open sides
    // wait for a proper texture.
    const auto missing = [this, life, file] {
        if (life.expired())
            throw Reason(orvane::Err::REBOOTING);
        TrackStateAssets assets;
        assets.texture = VTrackEntity::TEXTURE_MISSING;
        assets.trackAsset = getTrackAsset(file);
        loaded_[file] = assets;
        return assets;
    };
    if (!allowed || !cmain->cassets)
        return Promise<TrackStateAssets>::resolvedWith(missing());
    return cmain->cassets->loadTrackImage(file).then(
        [this, life, file, missing](const CAssets::TexturePtr& texture) {
            if (!texture)
                return missing();
            if (life.expired())
                throw Reason(orvane::Err::REBOOTING);
            TrackStateAssets assets;
            assets.texture = texture;
            // A negative size becomes 0 before the unsigned cast, and getTrackAsset treats 0 as no
            // size given.
            assets.trackAsset = getTrackAsset(file, static_cast<unsigned>(std::max(0.0, texture->width())),
                                              static_cast<unsigned>(std::max(0.0, texture->height())));
            loaded_[file] = assets;
            return assets;
        },
        [missing](const Reason&) { return missing(); });
}

Promise<void> VCTrack::goToZone(const std::string& id, double time) {
    return goToZoneView(id, time).then([](const std::shared_ptr<VTrackZone>&) {});
}

// Requests for the zone already being sought share one promise. After a success the id and promise
// stay, so asking for that zone again, with no other asked for in between, gives the same zone
// view without a new travel.
VCTrack::ZonePromise VCTrack::goToZoneView(const std::string& id, double time) {
    log().debug("goToZone:", id);
    if (goingToZoneId && *goingToZoneId == id && goingToZonePromise)
        return *goingToZonePromise;
    CTrack* track = ctrack();
    if (!track || !track->track || !track->track->getZone(id))
        return ZonePromise::rejectedWith(orvane::Err(orvane::Err::NOT_FOUND, id));
    orvane::Deferred<std::shared_ptr<VTrackZone>> request;
    // Set before the travel begins, so a failure reported at once finds them to clear. Set
    // afterwards, the failed promise would be handed out again.
    goingToZoneId = id;
    goingToZonePromise = request.promise();
    std::weak_ptr<void> life = lifeToken();
    travel(id, time).then([request](const std::shared_ptr<VTrackZone>& vzone) { request.resolve(vzone); },
                          [this, life, request, id](const Reason& reason) {
                              // Asking again starts afresh.
                              if (!life.expired() && goingToZoneId && *goingToZoneId == id) {
                                  // The id test protects a newer request: when zone A fails after
                                  // B was asked for, B's id and promise stay.
                                  goingToZoneId.reset();
                                  goingToZonePromise.reset();
                              }
                              request.reject(reason);
                          });
    return request.promise();
}

// Relies on goToZoneView having found the controller, the track and the zone. The time is halved
// between the two transitions: 1.0 gives 0.5 to the removal and 0.5 to the adding, and a zone
// already displayed is centred on in 0.5.
VCTrack::ZonePromise VCTrack::travel(const std::string& id, double time) {
    CTrack* track = ctrack();
    track->selectZone(track->track->getZone(id));
    if (vtrack && vtrack->isDisplayed(id)) {
        auto view = vtrack;
        return vtrack->centerAtZoneStart(id, time * 0.5).then([view, id](bool) { return view->getVTrackZone(id); });
    }
    std::weak_ptr<void> life = lifeToken();
    // The old zones leave while the new ones load; both have to end before the assets are asked
    // for. Without a view only the loading counts.
    auto removed = vtrack ? vtrack->playRemove(time * 0.5) : Promise<bool>::resolvedWith(true);
    auto loaded = track->loadZoneAndNeighbours(id).then(
        [](const std::vector<std::shared_ptr<TrackZone>>& zones) { return zones.size(); });
    return Promise<bool>::all(removed, loaded)
        .then([this, life](const auto&) {
            if (life.expired())
                throw Reason(orvane::Err::REBOOTING);
            std::vector<Promise<void>> loads;
            // The controller is fetched again because it may have changed during the wait. Assets
            // are loaded for the whole of zonesDisplayed, not just the target, before playAdd
            // brings them in.
            if (CTrack* owner = ctrack(); owner && owner->track && cmain->cassets)
                for (const auto& zone : owner->track->zonesDisplayed)
                    loads.push_back(cmain->cassets->loadTrackZoneAssets(*zone));
            return Promise<void>::all(std::move(loads));
        })
        .then([this, life, id, time] {
            if (life.expired())
                throw Reason(orvane::Err::REBOOTING);
            // With no view to add to, the travel succeeds with a null zone view, so callers have
            // to be ready for null.
            if (!vtrack)
                return ZonePromise::resolvedWith(std::shared_ptr<VTrackZone>());
            auto view = vtrack;
            return view->playAdd(id, time * 0.5).then([view, id](bool) { return view->getVTrackZone(id); });
        });
}

// A displayed zone comes back at once and the screen isn't centred on it; only an undisplayed one
// starts a travel.
VCTrack::ZonePromise VCTrack::withZone(const std::string& id) {
    if (vtrack && vtrack->isDisplayed(id))
        return ZonePromise::resolvedWith(vtrack->getVTrackZone(id));
    return goToZoneView(id);
}

// Without a view there is nothing to animate, and true lets the caller's chain go on; playShow
// does the same.
Promise<bool> VCTrack::playHide(double time, const std::optional<std::string>& title) {
    return vtrack ? vtrack->playHide(time, title) : Promise<bool>::resolvedWith(true);
}

Promise<bool> VCTrack::playShow(double time) {
    return vtrack ? vtrack->playShow(time) : Promise<bool>::resolvedWith(true);
}

// Resolves with the views it was given, whatever bool the centring reports, so a caller can chain
// on them. An empty list moves nothing.
Promise<std::vector<std::shared_ptr<VTrackEntity>>>
VCTrack::playCenterOn(const VTrackZone& vzone, std::vector<std::shared_ptr<VTrackEntity>> ventities, double scale,
                      double maxDistance) {
    using Views = std::vector<std::shared_ptr<VTrackEntity>>;
    if (ventities.empty() || !vtrack)
        return Promise<Views>::resolvedWith(std::move(ventities));
    return vtrack->centerOnGroup(vzone, ventities, scale, maxDistance).then([ventities](bool) { return ventities; });
}

// The entity keeps its old state until both the load and the out-transition are over, so the new
// asset is ready when the old view has left. A null view, or one without an entity, resolves with
// nothing changed.
Promise<void> VCTrack::playChangeVEntity(const std::shared_ptr<VTrackEntity>& ventity, Value state, bool immediate,
                                         double delay, bool requiresFocus, bool requiresWait) {
    if (!ventity || !ventity->entity)
        return Promise<void>::resolvedWith();
    const std::shared_ptr<TrackEntity> entity = ventity->entity;
    if (!immediate)
        log().debug("playChangeVEntity:", entity->id, delay, requiresFocus, requiresWait);
    const bool movement = TrackEntity::isMovementState(state);
    // The zone view may go with a travel meanwhile.
    std::weak_ptr<VTrackZone> zoneView;
    if (ventity->vzone)
        zoneView = std::static_pointer_cast<VTrackZone>(ventity->vzone->shared_from_this());
    using Failure = std::optional<Reason>;
    // A failed load travels as a value, because a rejection would end the joint wait before the
    // out-transition is over. The reason is thrown once both are done.
    auto load = loadStateAssets(state).then([](const TrackStateAssets&) { return Failure(); },
                                            [](const Reason& reason) { return Failure(reason); });
    auto out = ventity->playOut(text(state, "po"), immediate, delay);
    std::weak_ptr<void> life = lifeToken();
    return Promise<bool>::all(load, out).then([this, life, entity, zoneView, state, immediate, delay, movement,
                                               requiresFocus, requiresWait](const std::tuple<Failure, bool>& done) {
        if (life.expired())
            throw Reason(orvane::Err::REBOOTING);
        const auto vzone = zoneView.lock();
        // The view of the entity now: an overlapping change may have replaced it.
        std::shared_ptr<VTrackEntity> current;
        if (vzone)
            if (const auto it = vzone->ventitiesByEntity.find(entity.get()); it != vzone->ventitiesByEntity.end())
                current = it->second;
        // The state stays, and the view as the out-transition left it.
        if (const Failure& failure = std::get<0>(done))
            throw *failure;
        if (!current) {
            // The state is kept even with no view to show it; a view made later by createVEntity
            // is set up from the entity and so starts with it.
            entity->update(state);
            return Promise<void>::resolvedWith();
        }
        // A view found here came out of vzone, so vzone isn't null in this part.
        if (!current->isCompatibleWith(state)) {
            vzone->removeVEntity(current);
            // The update has to come before createVEntity, which reads the entity to choose
            // between the image and the skeletal view.
            entity->update(state);
            current = createVEntity(entity);
            vzone->addVEntity(current);
        } else {
            entity->update(state);
            current->applyChange(state);
        }
        auto in = current->playIn(text(state, "pi"), immediate, delay, requiresWait);
        if (movement && !immediate) {
            // Depth order is renewed here for an animated movement only; updateEntities passes
            // `immediate` and does it once after all its changes.
            vzone->updateZ();
            // The centring runs beside the in-transition, and the result waits for both.
            if (requiresFocus)
                return Promise<bool>::all(in, playCenterOn(*vzone, {current}, 0, 0)).then([](const auto&) {});
        }
        return in.then([](bool) {});
    });
}

// A raw pointer for use at once, as the track view owns the zone view. Null when there is no track
// view, the entity has no zone, or that zone has no view.
VTrackZone* VCTrack::zoneViewOf(const TrackEntity& entity) const {
    if (!vtrack || !entity.zone)
        return nullptr;
    return vtrack->getVTrackZone(entity.zone->id).get();
}

// Null tells the caller that the entity's zone has no view; no entity view is made then.
std::shared_ptr<VTrackEntity> VCTrack::addVEntity(const std::shared_ptr<TrackEntity>& entity) {
    VTrackZone* vzone = entity ? zoneViewOf(*entity) : nullptr;
    if (!vzone)
        return nullptr;
    auto view = createVEntity(entity);
    vzone->addVEntity(view);
    return view;
}

void VCTrack::removeVEntity(const std::shared_ptr<TrackEntity>& entity) {
    VTrackZone* vzone = entity ? zoneViewOf(*entity) : nullptr;
    if (!vzone)
        return;
    if (const auto it = vzone->ventitiesByEntity.find(entity.get()); it != vzone->ventitiesByEntity.end()) {
        // Copied out first, since removeVEntity may invalidate the iterator and drop the map's
        // hold on the view.
        const auto view = it->second;
        vzone->removeVEntity(view);
    }
}

Promise<void> VCTrack::updateEntity(const std::shared_ptr<TrackEntity>& entity) {
    return updateEntities({entity});
}

// The first entity decides the zone for all, and nothing happens if it is null. An entity without
// a view in that zone is skipped.
Promise<void> VCTrack::updateEntities(const std::vector<std::shared_ptr<TrackEntity>>& entities) {
    if (entities.empty() || !entities.front())
        return Promise<void>::resolvedWith();
    VTrackZone* vzone = zoneViewOf(*entities.front());
    if (!vzone)
        return Promise<void>::resolvedWith();
    std::vector<Promise<void>> changes;
    for (const auto& entity : entities)
        if (entity)
            if (const auto view = vzone->getVEntity(entity->id))
                changes.push_back(playChangeVEntity(view, entity->state, true));
    // Held weakly, so a travel that removes the zone meanwhile just makes the reordering fall
    // away.
    const std::weak_ptr<VTrackZone> zoneView = std::static_pointer_cast<VTrackZone>(vzone->shared_from_this());
    return Promise<void>::all(std::move(changes)).then([zoneView] {
        if (const auto view = zoneView.lock())
            view->updateZ();
    });
}

// Reads the table, not the records, and pads the scale to five characters so the names line up:
// "track\images\a" with 1.5 gives "1.5  : images\a". The 6 erased characters are "track" and its
// backslash.
std::string VCTrack::getScalesList() const {
    std::ostringstream out;
    for (const auto& [file, entry] : ASSET_DATA.items()) {
        const auto s = entry.is_object() ? entry.find("s") : entry.end();
        if (!entry.is_object() || s == entry.end() || !s->is_number() || !isOddScale(s->get<double>()))
            continue;
        std::ostringstream scale;
        scale << s->get<double>();
        std::string shown = scale.str();
        if (shown.size() < 5)
            shown.append(5 - shown.size(), ' ');
        std::string name = file;
        if (const auto at = name.find("track\\"); at != std::string::npos)
            name.erase(at, 6);
        out << shown << ": " << name << '\n';
    }
    return out.str();
}

// Listed files without a record get one first, so the second loop reaches them all. Only scales
// the table sets itself are put back to 1, and the table isn't written: getScalesList still shows
// the old value, while getAssetData gives the new one.
void VCTrack::applyFixedScales() {
    for (const auto& [file, entry] : ASSET_DATA.items())
        if (!_assets.contains(file))
            createTrackAsset(file);
    for (const auto& [file, record] : _assets) {
        const auto entry = ASSET_DATA.find(file);
        const bool set = entry != ASSET_DATA.end() && entry->is_object() && entry->contains("s");
        if (!set || !isOddScale(record->s))
            continue;
        record->s = 1;
        // The signal may be absent; where there is one, its listeners hear of the change after the
        // scale is in place.
        if (record->signalChanged)
            record->signalChanged->dispatch();
    }
}

// A file counts as unused when isAllowedFile refuses it or its picture isn't in the application
// directory: "track\images\a" is looked for at "assets/SD/track/images/a.png". Without a file API,
// or when a check throws, the list is empty, so purgeUnusedAssets deletes nothing on half an
// answer.
std::vector<std::string> VCTrack::getUnusedAssetList() const {
    std::vector<std::string> unused;
    if (!fileAPI)
        return unused;
    try {
        for (const auto& [file, entry] : ASSET_DATA.items()) {
            if (!isAllowedFile(file)) {
                unused.push_back(file);
                continue;
            }
            std::string path = "assets/SD/" + file + ".png";
            std::replace(path.begin(), path.end(), '\\', '/');
            if (!fileAPI->exists(path, orvane::FileAPI::DIRECTORY_APPLICATION))
                unused.push_back(file);
        }
    } catch (const std::exception& e) {
        log().warn("getUnusedAssetList: no file check", e.what());
        return {};
    }
    return unused;
}

// The list is complete before the first erase, as erasing from ASSET_DATA while walking it would
// upset the iteration. The record has to go along with the table entry, or getAssetData would
// write the file back; loaded_ keeps what it has.
void VCTrack::purgeUnusedAssets() {
    for (const std::string& file : getUnusedAssetList()) {
        ASSET_DATA.erase(file);
        if (listed_)
            listed_->erase(file);
        _assets.erase(file);
        openSize_.erase(file);
        log().debug("purgeUnusedAssets: deleted", file);
    }
}

// The setting isn't remembered: without a view the call does nothing, and createVTrack doesn't
// apply it to a later one.
void VCTrack::setTouchable(bool touchable) {
    if (vtrack)
        vtrack->setTouchable(touchable);
}

// Clearing the id and the promise makes the next goToZoneView start a new travel. The asset table
// and its records stay.
void VCTrack::dispose() {
    vtrack.reset();
    loaded_.clear();
    goingToZoneId.reset();
    goingToZonePromise.reset();
}

} // namespace match3
