/*
 * Fetches the start documents in one request, routes their values to the episodes, track and story
 * controllers, and turns ids into store keys for the on-demand loads. loadStart checks that the
 * store still lives before processStart reaches the controllers through cmain. The zone, chapter
 * and level calls build a key and leave the rest to the inherited store.
 */
#include "match3/controller/datastore/CDataStore.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICEpisodes.h"
#include "match3/controller/app/seams/ICStory.h"
#include "match3/controller/app/seams/ICTrack.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CDataStore"));
    return log;
}

// The value under the key, or null when it is absent.
const orvane::Value* present(const orvane::Value& values, const char* key) {
    // A value that is not an object counts as having no keys. The pointer returned points into
    // values, so it is good only as long as that document lives.
    if (!values.is_object())
        return nullptr;
    const auto found = values.find(key);
    return found == values.end() || found->is_null() ? nullptr : &*found;
}

} // namespace

CDataStore::CDataStore(CMain* cmain) : MiniGameDataStore(cmain), cmain(cmain) {}

orvane::Promise<void> CDataStore::loadStart() {
    std::weak_ptr<void> life = lifeToken();
    return getAll({KEY_EPISODES, KEY_STORY_MAIN, KEY_STORY_ASSETS}).then([this, life](const orvane::Value& values) {
        // The callback holds a raw this, so the token is tested before any member is used; a store
        // gone meanwhile rejects with REBOOTING.
        if (life.expired())
            throw orvane::Reason(orvane::Err::REBOOTING);
        processStart(values);
    });
}

void CDataStore::processStart(const orvane::Value& values) {
    if (const orvane::Value* episodes = present(values, KEY_EPISODES))
        cmain->cepisodes->setConfigData(*episodes);
    if (const orvane::Value* assets = present(values, KEY_STORY_ASSETS))
        cmain->vctrack->setAssetData(*assets);
    // The two halves are checked apart: a document with "zones" but no "story" still sets the
    // zones and logs a warning instead of failing the boot.
    if (const orvane::Value* story = present(values, KEY_STORY_MAIN)) {
        if (const orvane::Value* zones = present(*story, "zones"))
            cmain->ctrack->setZonesData(*zones);
        else
            log().warn("loadStart: no zones in", KEY_STORY_MAIN);
        if (const orvane::Value* chapters = present(*story, "story"))
            cmain->cstory->setStoryData(*chapters);
        else
            log().warn("loadStart: no story in", KEY_STORY_MAIN);
    }
}

orvane::Promise<orvane::Value> CDataStore::loadZone(const std::string& id) {
    return get(getZoneKey(id));
}

orvane::Promise<orvane::Value> CDataStore::loadChapter(const std::string& id) {
    return get(getChapterKey(id));
}

orvane::Promise<orvane::Value> CDataStore::loadLevel(const std::string& id, std::uint64_t version) {
    return get(getLevelKey(id), version);
}

bool CDataStore::isLevelLive(const std::string& id) const {
    return isLive(getLevelKey(id));
}

orvane::Promise<void> CDataStore::saveAll() {
    return orvane::Promise<void>::rejectedWith(std::string(orvane::Err::CANCELLED));
}

} // namespace match3
