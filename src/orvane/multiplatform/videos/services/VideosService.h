// One rewarded-video provider inside the videos hub. A provider wraps a video network and answers
// through its search and completion handles; this base finds no video.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/multiplatform/ExternalBaseService.h"
#include "orvane/promise/Promise.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace orvane {

class VideosService : public ExternalBaseService {
public:
    // `typeName` is the provider's class name; its name is that without "VideosService".
    explicit VideosService(const std::string& typeName);

    // The last search found a video.
    bool videosAvailable = false;
    // Milliseconds a search may take; 0 for no limit.
    std::uint32_t searchTimeout = 5000;
    // Prefix of the provider's placement names; empty for none.
    std::string placementPrefix;

    const std::string& name() const { return name_; }

    virtual bool isPreloaded(const std::optional<std::string>& /*placement*/) const { return true; }
    // Whether a video is ready; this base has none.
    virtual Promise<bool> getVideos(const std::string& userId, const std::optional<std::string>& placement);
    // True once watched to the end; "cancelled" when closed early. This base rejects "notReady".
    virtual Promise<bool> showVideo(const std::optional<std::string>& placement);
    // prefix + "." + placement when both are set, else the placement.
    std::optional<std::string> getPlacement(const std::optional<std::string>& placement) const;
    // Milliseconds since the video started playing; 0 when none has.
    double playbackDuration() const;

protected:
    // A new search, rejected with "Promise timed out." after searchTimeout.
    Promise<bool> searchStart();
    // Rejects the search with the error when one is given, else resolves it with `available`.
    void searchComplete(bool available, std::optional<Reason> error = std::nullopt);
    // Notes the play start and returns the new completion handle's promise.
    Promise<bool> videoStart();
    // The video really started playing now.
    void videoPlay();
    void videoComplete();
    // The player closed the video.
    void videoCancelled();
    Log& log() const;

private:
    std::string name_;
    std::optional<Deferred<bool>> search_;
    std::optional<Deferred<bool>> completion_;
    double playStart_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace orvane
