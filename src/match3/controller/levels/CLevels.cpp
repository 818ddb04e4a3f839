/*
 * Brings a level's document into memory before play, and settles a finished run's result on the
 * level and its group afterwards. A level that already holds its document is handed straight back;
 * otherwise the store is asked and the level is filled in when the answer arrives. The result step
 * works on the same level object, which the result carries, and saves before it returns.
 */
#include "match3/controller/levels/CLevels.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/controller/player/CPlayerBoosters.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/Player.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"

#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CLevels"));
    return log;
}

} // namespace

orvane::Promise<std::shared_ptr<Level>> CLevels::loadLevelData(std::shared_ptr<Level> level, bool reloadLevelData,
                                                               std::uint64_t version) {
    if (!level)
        throw std::logic_error("loadLevelData: no level");
    if (!reloadLevelData && !level->levelData.is_null())
        return orvane::Promise<std::shared_ptr<Level>>::resolvedWith(std::move(level));
    // The store answers later, when this controller may already be gone. The callback captures
    // this, so it tests the token before it touches cmain and rejects with a reboot reason if the
    // token has expired.
    std::weak_ptr<void> life = lifeToken();
    const std::string id = level->id;
    return cmain->cdatastore->loadLevel(id, version).then([this, life, level](const orvane::Value& document) {
        if (life.expired())
            throw orvane::Reason(orvane::Err::REBOOTING);
        // Null, a list and {} all stop here, before the level is written to, so a failed load
        // leaves the boosters, document and live flag as they were.
        if (!document.is_object() || document.empty()) {
            log().error("loadLevelData: empty document for level", level->id);
            throw orvane::Err(orvane::Err::INVALID_DATA, CDataStore::getLevelKey(level->id));
        }
        // The booster controller's list for the level, else all the player's; the views filter them.
        auto* boosters = dynamic_cast<CPlayerBoosters*>(&cmain->cboosters());
        level->boosters = boosters ? boosters->getBoostersOnLevel(*level) : cmain->playerBoosters().all;
        level->levelData = document;
        level->live = cmain->cdatastore->isLevelLive(level->id);
        return level;
    });
}

std::shared_ptr<LevelNext> CLevels::processLevelResult(std::shared_ptr<LevelResult> result) {
    if (!result || !result->level)
        throw std::logic_error("processLevelResult: no level");
    const std::shared_ptr<Level> level = result->level;
    auto next = std::make_shared<LevelNext>(result);
    next->level = level;
    if (result->isSuccess()) {
        ++level->succeeded;
        // The comparison is strict: with a best of 1200, a score of 1500 becomes the new best and
        // a highscore, while another 1200 leaves both the best and the result's type alone.
        if (result->score > level->score) {
            level->score = result->score;
            result->type = LevelResult::TYPE_HIGHSCORE;
        }
        if (!level->isCompleted()) {
            level->state = Level::STATE_COMPLETED;
            // Completion is forgotten at every boot: only the group's current level moves it on, so a
            // replay of an earlier level never sets the group back.
            Episode* episode = level->episode;
            const std::shared_ptr<Episode> current = episode ? player().getCurrentEpisode(episode->group) : nullptr;
            // Both tests compare identity, not ids: the level's episode must be the very object
            // the player has as current for the group, and the level must be that episode's
            // current one. Otherwise next keeps the level just played and its default type.
            if (current && current.get() == episode && current->current == level) {
                auto* episodes = dynamic_cast<CEpisodes*>(cmain->cepisodes.get());
                if (!episodes)
                    throw std::logic_error("processLevelResult: no episodes controller");
                next->level = episodes->incrementLevel(current, level);
                next->type = LevelNext::TYPE_UNLOCKED;
            }
        }
    } else if (result->isQuit()) {
        ++level->quit;
    } else if (result->isFailure()) {
        ++level->failed;
    }
    // Quits and failures reach this save too, so their counters are stored as well as a success.
    cmain->save();
    return next;
}

} // namespace match3
