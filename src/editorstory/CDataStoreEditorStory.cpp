/*
 * Saves the story editor's documents and publishes a consistent set of them, taking the content
 * from the track and story controllers and the track view-controller. saveAll() gathers the single
 * saves into one batch of promises. publishStory() runs saveAll() between two questions, reads the
 * keys listed by publishKeys() again and makes the versions then in the cache live. Failures of
 * both are shown through alertFailure() and passed on as rejections, so the caller still sees
 * them.
 */
#include "editorstory/CDataStoreEditorStory.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/seams/UiHost.h"

#include <stdexcept>

namespace editorstory {

using orvane::Promise;
using orvane::Reason;
using orvane::Value;

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("editorstory.CDataStoreEditorStory"));
    return log;
}

std::string reasonText(const Reason& reason) {
    if (const auto* err = reason.as<orvane::Err>())
        return err->message();
    return reason.message();
}

} // namespace

CDataStoreEditorStory::CDataStoreEditorStory(match3::CMain* cmain_) : CDataStore(cmain_) {
    setLive(false);
}

// The empty text and ".." are refused before the characters are looked at: "story/v1.2" passes,
// while "a..b" fails although each of its characters is allowed. Bytes are read as unsigned, so
// those of a non-ASCII letter lie above 127, outside the ranges, and fail.
bool CDataStoreEditorStory::isValidPrefix(const std::string& prefix) {
    if (prefix.empty() || prefix.find("..") != std::string::npos)
        return false;
    for (const unsigned char c : prefix) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '.' || c == '/' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

void CDataStoreEditorStory::changePrefix(const std::string& newprefix) {
    // Checked before setPrefix(), so a refused prefix leaves the current one in use.
    if (!isValidPrefix(newprefix))
        throw std::logic_error("changePrefix: not a key prefix: " + newprefix);
    log().info("changePrefix:", newprefix);
    setPrefix(newprefix);
}

Promise<Value> CDataStoreEditorStory::saveAssets() {
    return save(KEY_STORY_ASSETS, cmain->vctrack->getAssetData());
}

Promise<Value> CDataStoreEditorStory::saveConfig() {
    const auto& track = dynamic_cast<const match3::CTrack&>(*cmain->ctrack);
    const auto& story = dynamic_cast<const match3::CStory&>(*cmain->cstory);
    return save(KEY_STORY_MAIN, Value{{"zones", track.getZonesData()}, {"story", story.getStoryData()}});
}

void CDataStoreEditorStory::alertFailure(const char* heading, const Reason& reason) const {
    game->ui->showAlert(std::string(heading) + "\n" + reasonText(reason));
}

Promise<void> CDataStoreEditorStory::saveAll() {
    log().info("saveAll");
    const auto& track = dynamic_cast<const match3::CTrack&>(*cmain->ctrack);
    const auto& story = dynamic_cast<const match3::CStory&>(*cmain->cstory);
    std::vector<Promise<Value>> saves;
    saves.push_back(saveAssets());
    saves.push_back(saveConfig());
    // What was never loaded (or could not be read) is left as it is stored.
    if (track.track)
        for (const auto& zone : track.track->zones)
            if (zone->isLoaded && !zone->isPlaceholder)
                saves.push_back(save(getZoneKey(zone->id), zone->toJSON()));
    if (story.story)
        for (const auto& chapter : story.story->chapters)
            if (chapter->isLoaded)
                saves.push_back(save(getChapterKey(chapter->id), chapter->toJSON()));

    // The failure handler may run after the store is gone; the token tells it whether the alert
    // can still be shown. It rejects again with the same reason either way, since a normal return
    // would turn the failed batch into a success.
    std::weak_ptr<void> life = lifeToken();
    Promise<void> batch = Promise<Value>::all(std::move(saves))
                              .then([](const std::vector<Value>&) { log().info("saveAll complete"); },
                                    [this, life](const Reason& reason) -> Promise<void> {
                                        if (!life.expired())
                                            alertFailure(SAVE_FAILED, reason);
                                        return Promise<void>::rejectedWith(reason);
                                    });
    return game->ui->withLoadingModal(batch, 0);
}

// Unlike saveAll(), this does not ask whether a zone or chapter is loaded, so those never opened
// are covered too. Three zones, one of them a placeholder, and two chapters give 2 + 2 + 2 = 6
// keys.
std::vector<std::string> CDataStoreEditorStory::publishKeys() const {
    const auto& track = dynamic_cast<const match3::CTrack&>(*cmain->ctrack);
    const auto& story = dynamic_cast<const match3::CStory&>(*cmain->cstory);
    std::vector<std::string> keys{KEY_STORY_ASSETS, KEY_STORY_MAIN};
    if (track.track)
        for (const auto& zone : track.track->zones)
            if (!zone->isPlaceholder)
                keys.push_back(getZoneKey(zone->id));
    if (story.story)
        for (const auto& chapter : story.story->chapters)
            keys.push_back(getChapterKey(chapter->id));
    return keys;
}

Promise<void> CDataStoreEditorStory::publishStory() {
    // Listed once, before the first question, and shared by the later steps, so that reading and
    // publishing cover the same keys.
    auto keys = std::make_shared<std::vector<std::string>>(publishKeys());
    std::weak_ptr<void> life = lifeToken();
    auto* ui = game->ui.get();
    // A rejection in one step skips the others and lands in the last handler, so a failed save
    // shows the save alert and then the publish alert.
    return ui->showConfirm(PUBLISH_QUESTION)
        .then([this](bool) { return saveAll(); })
        .then([this, keys, ui] { return ui->withLoadingModal(getAll(*keys), 0); })
        .then([ui](const Value&) { return ui->showConfirm(PROCEED_QUESTION); })
        .then([this, keys, ui](bool) { return ui->withLoadingModal(publish(getCachedVersions(*keys)), 0); })
        .then(nullptr, [this, life](const Reason& reason) -> Promise<void> {
            if (!life.expired())
                alertFailure(PUBLISH_FAILED, reason);
            return Promise<void>::rejectedWith(reason);
        });
}

} // namespace editorstory
