// The track controller: the track with one zone per entry of the zones configuration, each zone
// built from its document the first time it is needed, the entities made from the document's
// entries and named name#n, and copies of entities. It shows nothing.
#pragma once

#include "match3/controller/app/CController.h"
#include "match3/controller/app/seams/ICTrack.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Track;
class TrackEntity;
class TrackZone;
class VTrackEntity;

class CTrack : public CController, public ICTrack {
public:
    // The last zones configuration taken; before any, one zone "1" 1024 high.
    static orvane::Value ZONES;

    explicit CTrack(CMain* cmain);
    ~CTrack() override;

    // Built by the last setZonesData; null before.
    std::shared_ptr<Track> track;
    std::shared_ptr<Track> getTrack() const override { return track; }
    // The zone last gone to.
    std::shared_ptr<TrackZone> currentZone;
    // Zone name -> zone id, read by the story when it reads its chapters' zones; empty unless filled.
    std::map<std::string, std::string, std::less<>> namesToIds;

    // {"zones": [{"id", "name", "height"}]}: a new track of unloaded zones in that order. Entries
    // that are no objects are left out with a warning; a missing height gives 0.
    void setZonesData(const orvane::Value& data) override;
    // The same shape from the current track.
    orvane::Value getZonesData() const;
    std::shared_ptr<TrackZone> selectZone(std::shared_ptr<TrackZone> zone);

    // The zone built from its document, once. An id that cannot be a store key rejects
    // "invalidData", one that names no zone "notFound", both at once without a request. While a
    // load is under way every caller gets its promise; a failure is forgotten, so the next call asks
    // the store again.
    orvane::Promise<std::shared_ptr<TrackZone>> loadZone(const std::string& id);
    // That zone becomes the only one displayed; resolves with the displayed zones once loaded.
    orvane::Promise<std::vector<std::shared_ptr<TrackZone>>> loadZoneAndNeighbours(const std::string& id);
    // The zone document from the store; an answer that holds no document gives the default one.
    virtual orvane::Promise<orvane::Value> getZoneConfig(const std::string& id);
    // The default document of a zone: 1024 high, colour 0xCCCCCC, no entities.
    static orvane::Value defaultZoneConfig(const std::string& id);
    // The colour and the entities of the document; nothing else of it is read. Entries without a
    // file are dropped silently, a second entry with an id already there is dropped with the warning
    // "already exists", and an id without "#" becomes the file name + "#n".
    virtual TrackZone& buildZone(const orvane::Value& document, TrackZone& zone);
    // An entity of no zone from an entry {"i", "g", "s"}: the state's defaults under the entry's
    // state (a shallow copy), kept as its initial state.
    std::shared_ptr<TrackEntity> createEntity(const orvane::Value& entry);
    // A copy of no zone and no group: its state, and initial state, the entity's current state
    // merged deeply with the given changes; its id the given one, else the entity's.
    std::shared_ptr<TrackEntity> createEntityFrom(const TrackEntity& entity, const orvane::Value& state = nullptr,
                                                  const std::optional<std::string>& id = std::nullopt);
    // Into the zone, and a view of it into the zone's view when that is displayed (else none).
    std::shared_ptr<VTrackEntity> addEntity(TrackZone& zone, const std::shared_ptr<TrackEntity>& entity);
    // Its view out of its zone's view and disposed, then the entity out of its zone.
    void removeEntity(const std::shared_ptr<TrackEntity>& entity);
    // A new unloaded zone with the next free numeric id, named by it, 1024 high.
    std::shared_ptr<TrackZone> addNewZone();
    // The distinct image files of the zone's entities in entity order, with "/" between components.
    orvane::Promise<std::vector<std::string>> getAtlasList(const std::string& zoneId);
    // The same of a zone in memory.
    static std::vector<std::string> getAtlasFiles(const TrackZone& zone);

    // The path without its first "track", backslashes, "images" or "skeletal", backslashes: an
    // image's name, or a skeletal export's folder + "\skeleton".
    static std::string getFileName(std::string_view file);

    void dispose() override;

private:
    std::map<std::string, orvane::Promise<std::shared_ptr<TrackZone>>, std::less<>> loading_;
};

} // namespace match3
