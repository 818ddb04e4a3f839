/*
 * Turns the zones configuration into a track of unloaded zones and fills a zone with entities from
 * its stored document on demand. setZonesData has to come first, since loadZone looks ids up in
 * the current track. From there getZoneConfig fetches the document, buildZone reads it and
 * createEntity makes the entities, until loadZone marks the zone loaded. Loads under way are
 * shared through loading_, which a new configuration and dispose both empty. The editing calls
 * change a zone's entities and, through the view-controller, their views.
 */
#include "match3/controller/story/CTrack.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/story/ContentId.h"
#include "match3/model/story/StoryJSON.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace match3 {

using orvane::Promise;
using orvane::Value;

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CTrack"));
    return log;
}

// Objects merge member by member; anything else replaces.
void mergeDeep(Value& into, const Value& from) {
    // Called again on a member when both sides hold an object: {"a":{"x":1,"y":2}} given
    // {"a":{"y":3}} becomes {"a":{"x":1,"y":3}}. An array is replaced whole, not joined.
    if (!into.is_object() || !from.is_object()) {
        into = from;
        return;
    }
    for (auto it = from.begin(); it != from.end(); ++it) {
        Value& target = into[it.key()];
        if (target.is_object() && it.value().is_object())
            mergeDeep(target, it.value());
        else
            target = it.value();
    }
}

// A run of backslashes shrinks to one slash, and a backslash right after a slash adds nothing;
// slashes already in the path are copied as they are.
std::string slashed(const std::string& file) {
    std::string out;
    out.reserve(file.size());
    for (char c : file) {
        if (c != '\\')
            out += c;
        else if (out.empty() || out.back() != '/')
            out += '/';
    }
    return out;
}

// The end of "images" or "skeletal" followed by one or more backslashes at the position, or npos.
std::size_t kindFolderEnd(std::string_view file, std::size_t at) {
    for (const std::string_view kind : {std::string_view("images"), std::string_view("skeletal")}) {
        if (file.substr(at, kind.size()) != kind)
            continue;
        std::size_t end = at + kind.size();
        if (end >= file.size() || file[end] != '\\')
            continue;
        while (end < file.size() && file[end] == '\\')
            ++end;
        return end;
    }
    return std::string_view::npos;
}

// The zone's getAvailableId, each name's search starting above the number it last gave: while a
// zone is built its ids are only added to, so a thousand entries of one file cost no thousand
// searches from 1 each.
std::string availableId(const TrackZone& zone, const std::string& name,
                        std::unordered_map<std::string, unsigned long long>& firstFree) {
    // A reference into the map, so counting on it is remembered for the next entry: with "oak#1"
    // taken, the first search for "oak" tries 1, returns "oak#2" and leaves 3.
    unsigned long long& n = firstFree.try_emplace(name, 1).first->second;
    std::string candidate;
    do
        candidate = name + "#" + std::to_string(n++);
    while (zone.entitiesById.contains(candidate));
    return candidate;
}

} // namespace

Value CTrack::ZONES = Value{{"zones", Value::array({Value{{"id", "1"}, {"height", 1024}}})}};

CTrack::CTrack(CMain* cmain) : CController(cmain) {}

CTrack::~CTrack() = default;

void CTrack::setZonesData(const Value& data) {
    ZONES = data;
    // Set before the data is checked, so a missing or malformed "zones" leaves an empty track
    // instead of the former one.
    track = std::make_shared<Track>();
    // Loads still under way build zones of the old track.
    loading_.clear();
    const Value* zones = StoryJSON::find(data, "zones");
    if (!zones)
        return;
    if (!zones->is_array()) {
        StoryJSON::wrongType(log(), "zones", "an array", *zones, "no zones");
        return;
    }
    std::vector<std::shared_ptr<TrackZone>> read;
    read.reserve(zones->size());
    for (const Value& entry : *zones) {
        if (!entry.is_object()) {
            StoryJSON::wrongType(log(), "zones", "objects in the array", entry, "nothing");
            continue;
        }
        read.push_back(std::make_shared<TrackZone>(StoryJSON::text(entry, "id", "", log()),
                                                   StoryJSON::text(entry, "name", "", log()),
                                                   StoryJSON::whole(entry, "height", 0, log())));
    }
    track->addZones(std::move(read));
}

// Writes what the zones hold now, not what was read: an entry that came without a height goes out
// with height 0, and without a track the list is empty.
Value CTrack::getZonesData() const {
    Value list = Value::array();
    if (track)
        for (const auto& zone : track->zones)
            list.push_back(Value{{"id", zone->id}, {"name", zone->name}, {"height", zone->height}});
    return Value{{"zones", std::move(list)}};
}

std::shared_ptr<TrackZone> CTrack::selectZone(std::shared_ptr<TrackZone> zone) {
    currentZone = std::move(zone);
    return currentZone;
}

Promise<std::shared_ptr<TrackZone>> CTrack::loadZone(const std::string& id) {
    using Loaded = Promise<std::shared_ptr<TrackZone>>;
    if (!ContentId::isValid(id)) {
        log().error("loadZone: invalid zone id", id);
        return Loaded::rejectedWith(ContentId::invalid("zone", id));
    }
    std::shared_ptr<TrackZone> zone = track ? track->getZone(id) : nullptr;
    if (!zone) {
        log().error("loadZone: unknown zone", id);
        return Loaded::rejectedWith(orvane::Err(orvane::Err::NOT_FOUND, id));
    }
    if (zone->isLoaded)
        return Loaded::resolvedWith(zone);
    if (const auto pending = loading_.find(id); pending != loading_.end())
        return pending->second;

    // The callbacks reach into this controller, which may be gone by the time the store answers,
    // so they test this token before touching a member.
    std::weak_ptr<void> life = lifeToken();
    Loaded loading = getZoneConfig(id).then(
        [this, life, zone, id](const Value& document) -> std::shared_ptr<TrackZone> {
            if (life.expired())
                throw orvane::Reason(orvane::Err::REBOOTING);
            // Forgotten before building, so that a build that throws leaves no entry behind and
            // the next call starts afresh.
            loading_.erase(id);
            // dispose() empties loading_, so a second load of the same zone can overlap this one.
            // Building twice would add entries whose id lacks "#" a second time under new numbers.
            if (!zone->isLoaded) {
                buildZone(document, *zone);
                zone->isLoaded = true;
            }
            return zone;
        },
        [this, life, id](const orvane::Reason& reason) -> std::shared_ptr<TrackZone> {
            if (!life.expired())
                loading_.erase(id);
            throw reason;
        });
    // The promise kept is the one after the build, so whoever shares it gets a zone that is
    // already filled.
    loading_.emplace(id, loading);
    return loading;
}

Promise<std::vector<std::shared_ptr<TrackZone>>> CTrack::loadZoneAndNeighbours(const std::string& id) {
    using Zones = std::vector<std::shared_ptr<TrackZone>>;
    std::shared_ptr<TrackZone> zone = track && ContentId::isValid(id) ? track->getZone(id) : nullptr;
    // loadZone is sure to reject here, having no zone either; going through it gives the same
    // errors and log lines, and the empty list merely fits the type.
    if (!zone)
        return loadZone(id).then([](const std::shared_ptr<TrackZone>&) { return Zones(); });
    // Changed before the load starts, so the track names this zone as displayed while it is
    // loading and also after a load that failed.
    track->zonesDisplayed.clear();
    track->zonesDisplayed.push_back(zone);
    std::vector<Promise<std::shared_ptr<TrackZone>>> loads;
    for (const auto& displayed : track->zonesDisplayed)
        loads.push_back(loadZone(displayed->id));
    return Promise<Zones>::all(std::move(loads));
}

Promise<Value> CTrack::getZoneConfig(const std::string& id) {
    if (!ContentId::isValid(id)) {
        log().error("getZoneConfig: invalid zone id", id);
        return Promise<Value>::rejectedWith(ContentId::invalid("zone", id));
    }
    return cmain->cdatastore->loadZone(id).then([id](const Value& document) -> Value {
        if (document.is_object() && !document.empty())
            return document;
        // Null, {} and "" count as no document and give the default without a warning. Anything
        // else that is no object, such as [] or a number, is wrong data: a warning and the default
        // outside the editor, a rejection in it.
        const bool empty = document.is_null() || document.is_object() ||
                           (document.is_string() && document.get_ref<const std::string&>().empty());
        // The editor would save the default over the stored document: the zone stays unloaded.
        if (!empty && CMain::IS_EDITOR)
            throw orvane::Reason(orvane::Err(orvane::Err::INVALID_DATA, CDataStore::getZoneKey(id)));
        if (!empty)
            StoryJSON::wrongType(log(), CDataStore::getZoneKey(id), "an object", document, "the default zone");
        return defaultZoneConfig(id);
    });
}

Value CTrack::defaultZoneConfig(const std::string& id) {
    return Value{{"id", id}, {"height", TrackZone::DEFAULT_HEIGHT}, {"color", TrackZone::DEFAULT_COLOR}};
}

TrackZone& CTrack::buildZone(const Value& document, TrackZone& zone) {
    // Read before the entities are looked at, so a document without them still sets it. A document
    // without a colour gives 0, not DEFAULT_COLOR, which comes with the default document.
    zone.color = StoryJSON::whole(document, "color", 0, log());
    const Value* entries = StoryJSON::find(document, "entities");
    if (!entries)
        return zone;
    if (!entries->is_array()) {
        StoryJSON::wrongType(log(), "entities", "an array", *entries, "no entities");
        return zone;
    }
    // Files the asset table lacks, each warned of once; none are looked for before a table came.
    const IVCTrack* views = cmain ? cmain->vctrack.get() : nullptr;
    std::unordered_set<std::string> unlisted;
    std::unordered_map<std::string, unsigned long long> firstFree;
    for (const Value& entry : *entries) {
        if (!entry.is_object()) {
            StoryJSON::wrongType(log(), "entities", "objects in the array", entry, "nothing");
            continue;
        }
        const Value* state = StoryJSON::find(entry, "s");
        if (!state || !state->is_object() || !StoryJSON::optionalText(*state, "file", log()))
            continue;
        const std::string id = StoryJSON::text(entry, "i", "", log());
        // The first entry with an id wins. Ids without "#" escape this test, because the first was
        // renamed: two entries "oak" with the file "track\images\oak.png" both stay, as
        // "oak.png#1" and "oak.png#2".
        if (!id.empty() && zone.entitiesById.contains(id)) {
            log().warn("buildZone:", id, "already exists", entry);
            continue;
        }
        std::shared_ptr<TrackEntity> entity = createEntity(entry);
        // The id must be final before addEntity, since the duplicate test and availableId both
        // search entitiesById.
        if (entity->id.find('#') == std::string::npos) {
            entity->id = availableId(zone, getFileName(entity->file()), firstFree);
            // Every entry carries an id; one that lost it keeps its entity under a fresh one.
            if (id.empty())
                log().warn("buildZone: an entry without id is named", entity->id);
        }
        const std::string file = entity->file();
        // The insert stands last, so a file enters the set just when it is known to be unlisted,
        // and its later uses stay quiet. The entity is added all the same.
        if (views && views->listsAsset(file) == false && unlisted.insert(file).second)
            log().warn("buildZone: " + CDataStore::getZoneKey(zone.id) + ": " + StoryJSON::shown(Value(entity->id)) +
                       " names the asset " + StoryJSON::shown(Value(file)) + ", which " + CDataStore::KEY_STORY_ASSETS +
                       " does not list");
        zone.addEntity(std::move(entity));
    }
    return zone;
}

std::shared_ptr<TrackEntity> CTrack::createEntity(const Value& entry) {
    auto entity = std::make_shared<TrackEntity>();
    entity->id = StoryJSON::text(entry, "i", "", log());
    if (const Value* groups = StoryJSON::find(entry, "g")) {
        if (groups->is_array()) {
            std::vector<std::string> list;
            for (const Value& group : *groups) {
                if (group.is_string())
                    list.push_back(group.get<std::string>());
                else
                    StoryJSON::wrongType(log(), "g", "texts in the array", group, "nothing");
            }
            if (!list.empty())
                entity->groups = std::move(list);
        } else if (groups->is_string()) {
            if (!groups->get_ref<const std::string&>().empty())
                entity->groups = std::vector<std::string>{groups->get<std::string>()};
        } else {
            StoryJSON::wrongType(log(), "g", "a text or an array of texts", *groups, "no groups");
        }
    }
    // Starts from the defaults and overwrites key by key. A nested object in the entry replaces
    // the default one whole, so members it leaves out are not filled in, unlike the deep merge of
    // createEntityFrom.
    Value state = TrackEntity::defaults();
    if (const Value* given = StoryJSON::find(entry, "s"); given && given->is_object())
        for (auto it = given->begin(); it != given->end(); ++it)
            state[it.key()] = it.value();
    entity->state = std::move(state);
    entity->backup();
    return entity;
}

std::shared_ptr<TrackEntity> CTrack::createEntityFrom(const TrackEntity& entity, const Value& state,
                                                      const std::optional<std::string>& id) {
    Value merged = entity.state.is_object() ? entity.state : Value::object();
    if (state.is_object())
        mergeDeep(merged, state);
    // Without "g" the copy gets no groups, and createEntity fills in defaults and takes the
    // initial state after the merge.
    return createEntity(Value{{"i", id.value_or(entity.id)}, {"s", std::move(merged)}});
}

std::shared_ptr<TrackZone> CTrack::addNewZone() {
    if (!track)
        track = std::make_shared<Track>();
    const std::string id = track->getNewZoneId();
    // Not marked loaded, so a later loadZone asks the store for it and, when that holds nothing,
    // builds it from the default document.
    auto zone = std::make_shared<TrackZone>(id, id, TrackZone::DEFAULT_HEIGHT);
    track->addZone(zone);
    return zone;
}

Promise<std::vector<std::string>> CTrack::getAtlasList(const std::string& zoneId) {
    return loadZone(zoneId).then([](const std::shared_ptr<TrackZone>& zone) { return getAtlasFiles(*zone); });
}

std::shared_ptr<VTrackEntity> CTrack::addEntity(TrackZone& zone, const std::shared_ptr<TrackEntity>& entity) {
    zone.addEntity(entity);
    // The cast gives null without a view-controller or with one of another kind; the entity is
    // then in the zone without a view.
    auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get());
    return views ? views->addVEntity(entity) : nullptr;
}

void CTrack::removeEntity(const std::shared_ptr<TrackEntity>& entity) {
    if (!entity)
        return;
    if (auto* views = dynamic_cast<VCTrack*>(cmain->vctrack.get()))
        views->removeVEntity(entity);
    if (entity->zone)
        entity->zone->removeEntity(*entity);
}

std::vector<std::string> CTrack::getAtlasFiles(const TrackZone& zone) {
    std::vector<std::string> files;
    std::unordered_set<std::string> listed;
    for (const auto& entity : zone.entities) {
        if (!entity->isImage())
            continue;
        std::string file = slashed(entity->file());
        // Compared after the conversion, so "a\b.png" and "a/b.png" count as one file.
        if (listed.insert(file).second)
            files.push_back(std::move(file));
    }
    return files;
}

std::string CTrack::getFileName(std::string_view file) {
    constexpr std::string_view TRACK = "track";
    // Goes on to the next "track" while the kind folder does not follow: in
    // "soundtrack\x\track\images\oak.png" the second one matches and "soundtrack\x\oak.png" is
    // left.
    for (std::size_t at = file.find(TRACK); at != std::string_view::npos; at = file.find(TRACK, at + 1)) {
        std::size_t end = at + TRACK.size();
        if (end >= file.size() || file[end] != '\\')
            continue;
        while (end < file.size() && file[end] == '\\')
            ++end;
        const std::size_t kindEnd = kindFolderEnd(file, end);
        if (kindEnd == std::string_view::npos)
            continue;
        // For "track\images\trees\oak.png" the match starts at 0 and kindEnd is 13, which leaves
        // "trees\oak.png".
        return std::string(file.substr(0, at)) + std::string(file.substr(kindEnd));
    }
    // No match, as with a path written with slashes, gives the path back unchanged.
    return std::string(file);
}

void CTrack::dispose() {
    // Drops the shared promises but stops no request: a load under way still runs its callbacks.
    loading_.clear();
}

} // namespace match3
