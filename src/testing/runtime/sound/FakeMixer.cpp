/*
 * Simulates playback by time alone: start() works out how long a sound has left, gives that to a
 * channel without a backend and records the play. The mixer holds channels only weakly, so their
 * lifetime belongs to whoever keeps the returned pointer.
 */
#include "testing/runtime/sound/FakeMixer.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

namespace {

class FakeChannel : public SoundChannel {
public:
    FakeChannel(double startMs, double passMs, int loops, double volume)
        : SoundChannel(startMs, passMs, loops, volume) {}

    // Kept out of the constructor so that watch() runs once make_shared owns the finished object.
    void begin() { watch(); }

protected:
    void halt() override {}
    void applyVolume(double) override {}
    bool backendDone() const override { return true; }
};

} // namespace

std::shared_ptr<const SoundData> FakeMixer::makeSound(double lengthMs) {
    auto sound = std::make_shared<const SoundData>(SoundData{nullptr, "fake sound"});
    lengths_[sound.get()] = std::max(0.0, lengthMs);
    // Keeping the sound alive also keeps its address from being reused, which matters because
    // lengths_ is keyed by that address.
    made_.push_back(sound);
    return sound;
}

double FakeMixer::lengthMs(const SoundData& sound) const {
    if (auto it = lengths_.find(&sound); it != lengths_.end())
        return it->second;
    return sound.available() ? sound.lengthMs() : defaultLengthMs_;
}

int FakeMixer::channelsInUse() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const auto& w) {
        auto c = w.lock();
        return c && c->isPlaying();
    }));
}

void FakeMixer::stopAll() {
    for (const auto& w : active_)
        if (auto c = w.lock())
            c->stop();
}

std::shared_ptr<SoundChannel> FakeMixer::start(const SoundData& sound, double startMs, int loops, double volume) {
    if (failure_) {
        // The message is taken and the script cleared before throwing, so just one play fails.
        const std::string message = std::move(*failure_);
        failure_.reset();
        throw std::runtime_error(message);
    }
    // Ended or released channels are dropped before the limit is checked, otherwise they would go
    // on occupying slots. A play refused for lack of a slot returns null and is not recorded.
    std::erase_if(active_, [](const auto& w) {
        auto c = w.lock();
        return !c || !c->isPlaying();
    });
    if (static_cast<int>(active_.size()) >= channels_)
        return nullptr;
    const double length = lengthMs(sound);
    // A start past the end is clamped: 1500 ms into a 1000 ms sound gives offset 1000 and nothing
    // left to play.
    const double offset = std::min(startMs, length);
    auto channel = std::make_shared<FakeChannel>(offset, length - offset, loops, volume);
    channel->begin();
    active_.push_back(channel);
    plays_.push_back(Play{&sound, offset, loops, volume});
    return channel;
}

} // namespace rt
