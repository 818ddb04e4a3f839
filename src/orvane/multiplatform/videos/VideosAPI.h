// The rewarded videos of the facade's `videos` slot: a hub of video providers. It looks for a
// video through the providers in order of preference, shows it, decides whether the player earned
// the reward (watched to the end, or closed after a minimum playing time), pauses after each
// earned reward and reports requests and shows to analytics. The caller grants the reward.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/multiplatform/ProviderHubRecord.h"
#include "orvane/multiplatform/videos/services/VideosService.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class VideosAPI : public ExternalBaseAPI {
public:
    static constexpr const char* RECORD = "videos";
    static constexpr std::uint32_t DEFAULT_MIN_DURATION = 14000;
    // How long the start waits before it reports a search or show the app died in.
    static constexpr double CRASH_REPORT_MS = 3000;

    // The record "videos" of the shared store unless one is given; with no store at all the hub
    // keeps its record in memory.
    explicit VideosAPI(std::shared_ptr<LocalData> shared = nullptr);
    ~VideosAPI() override;

    // A reward was earned.
    rt::Signal<> signalVideoCompleted;
    bool enabled = true;
    // Provider names in order of preference; addService appends.
    std::vector<std::string> providers;
    // Milliseconds after an earned reward before the next search.
    double cooldown = 0;
    // A video closed early may still earn the reward...
    bool creditOnCloseAllowed = true;
    // ...after this many milliseconds of playing.
    std::uint32_t creditOnCloseMinTime = DEFAULT_MIN_DURATION;
    std::string placementPrefix;

    // The configuration's "videos" entry: "enabled" (absent: on), "cooldown" (absent: 0) and
    // "minDuration" (absent or 0: 14000).
    void applyConfig(const Value& entry);

    void addService(std::shared_ptr<VideosService> service);
    bool hasProviders() const { return !providers.empty(); }
    // Some preferred name belongs to a registered provider.
    bool isAvailable() const;
    // The pause after the last reward has passed.
    bool isReady(const std::optional<std::string>& placement = std::nullopt) const;
    bool isPreloaded(const std::optional<std::string>& placement = std::nullopt) const;
    // The provider found to have a video.
    const std::shared_ptr<VideosService>& currentService() const { return _serviceAvailable; }
    std::optional<std::string> getPlacement(const std::optional<std::string>& placement) const;
    // Milliseconds since the epoch of the last earned reward; 0 when never.
    double lastCompletion() const;

    // Resolves true when a video is ready; calls during a search share it. Rejects "cancelled" when disabled.
    Promise<bool> getVideos(const std::string& serverId, const std::string& memberId,
                            const std::optional<std::string>& placement = std::nullopt);
    // Resolves true when the reward was earned. Rejects "cancelled" when disabled.
    Promise<bool> showVideo(const std::optional<std::string>& placement = std::nullopt);

    // Also clears the busy entry whenever the facade's device goes to the background.
    void setExternal(ExternalAPI* external) override;
    // Disposes every provider and stops listening to the device.
    void dispose() override;

protected:
    Log& log() const override;

private:
    std::shared_ptr<VideosService> serviceNamed(const std::string& name) const;
    // Asks the providers from that position of `providers` on until one has a video.
    Promise<bool> cascade(std::size_t position, const std::optional<std::string>& placement);
    bool earn(const std::optional<std::string>& placement);
    void sendEvent(const std::string& name, const std::optional<std::string>& placement, const Value& data = nullptr);

    ProviderHubRecord _shared;
    std::vector<std::shared_ptr<VideosService>> _services;
    std::shared_ptr<VideosService> _serviceAvailable;
    std::string _serverId;
    std::string _memberId;
    Promise<bool> _searchPromise;
};

} // namespace orvane
