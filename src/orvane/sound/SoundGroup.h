// Sounds played by name from the asset cache, with every live channel of a name recorded so the
// name can be tested and stopped, and an on/off switch for the whole group.
#pragma once

#include "orvane/sound/SoundTransform.h"
#include "runtime/signal/Signal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class SoundChannel;
}

namespace orvane {

class Assets;

class SoundGroup {
public:
    static constexpr int LOOP_COUNT = 99999;

    explicit SoundGroup(std::shared_ptr<Assets> assets);
    ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    bool enabled() const { return _enabled; }
    // Off stops every recorded channel; on only sets the flag.
    void setEnabled(bool value);
    // While any channel started under the name plays.
    bool isPlaying(const std::string& name) const;

    // Only a loaded sound plays; null when it is missing, the mixer fails or has no channel free.
    // While disabled, sounds start at volume 0 and are recorded.
    std::shared_ptr<rt::SoundChannel> play(const std::string& name, double startMs = 0, int loops = 0,
                                           std::optional<SoundTransform> transform = std::nullopt);
    std::shared_ptr<rt::SoundChannel> loop(const std::string& name, double startMs = 0,
                                           std::optional<SoundTransform> transform = std::nullopt);
    // Loads the sound first; a failed load plays nothing.
    void loadAndPlay(const std::string& name, double startMs = 0, int loops = 0,
                     std::optional<SoundTransform> transform = std::nullopt);
    void loadAndLoop(const std::string& name, double startMs = 0,
                     std::optional<SoundTransform> transform = std::nullopt);

    // Stops every channel recorded under the name.
    void stop(const std::string& name);
    void stopAll();

    SoundTransform soundTransform;
    SoundTransform soundMutedTransform{0};

private:
    struct Live {
        std::shared_ptr<rt::SoundChannel> channel;
        rt::SlotId completion;
    };

    void completed(const rt::SoundChannel* channel);
    void halt(std::vector<Live>& channels);

    std::shared_ptr<Assets> _assets;
    std::map<std::string, std::vector<Live>, std::less<>> _playing;
    std::map<const rt::SoundChannel*, std::string> _playingNames;
    bool _enabled = true;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
