/*
 * Keeps the two handles a provider answers through, one for the search and one for the showing. A
 * derived provider returns the promise from searchStart() or videoStart() and settles it later
 * with searchComplete(), videoComplete() or videoCancelled(). Each start replaces the previous
 * handle, so a late answer settles the newest one.
 */
#include "orvane/multiplatform/videos/services/VideosService.h"

#include "orvane/Err.h"
#include "orvane/utils/TimeUtils.h"

#include <cmath>

namespace orvane {

VideosService::VideosService(const std::string& typeName) : name_(nameWithout(typeName, "VideosService")) {}

Promise<bool> VideosService::getVideos(const std::string& userId, const std::optional<std::string>& placement) {
    log().info("getVideos", name_, userId, placement.value_or(""), "no video");
    videosAvailable = false;
    return Promise<bool>::resolvedWith(false);
}

Promise<bool> VideosService::showVideo(const std::optional<std::string>&) {
    return Promise<bool>::rejectedWith(std::string(Err::NOT_READY));
}

std::optional<std::string> VideosService::getPlacement(const std::optional<std::string>& placement) const {
    // Prefix "ads" and placement "level" give "ads.level".
    if (!placementPrefix.empty() && placement)
        return placementPrefix + "." + *placement;
    return placement;
}

double VideosService::playbackDuration() const {
    return std::isnan(playStart_) ? 0 : TimeUtils::now() - playStart_;
}

Promise<bool> VideosService::searchStart() {
    videosAvailable = false;
    search_.emplace();
    if (searchTimeout == 0)
        return search_->promise();
    // The limit rejects only the returned promise; search_ stays open, so a late searchComplete()
    // still updates videosAvailable.
    return Promise<bool>::timeout(search_->promise(), searchTimeout);
}

void VideosService::searchComplete(bool available, std::optional<Reason> error) {
    // Set before the search settles, and even without one, so callbacks already see the new state.
    videosAvailable = available;
    if (!search_)
        return;
    if (error)
        search_->reject(*error);
    else
        search_->resolve(available);
}

Promise<bool> VideosService::videoStart() {
    playStart_ = TimeUtils::now();
    completion_.emplace();
    return completion_->promise();
}

void VideosService::videoPlay() {
    // Replaces the time noted by videoStart(), so loading does not count as playing.
    playStart_ = TimeUtils::now();
}

void VideosService::videoComplete() {
    if (completion_)
        completion_->resolve(true);
}

void VideosService::videoCancelled() {
    if (completion_)
        completion_->reject(std::string(Err::CANCELLED));
}

Log& VideosService::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.videos.services.VideosService"));
    return log;
}

} // namespace orvane
