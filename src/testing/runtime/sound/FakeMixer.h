// A mixer without a device, for tests: sounds have the lengths they are given, channels
// complete as the loop's clock (the manual one in tests) passes their end, and every play is
// recorded.
#pragma once

#include "runtime/sound/Mixer.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class FakeMixer : public Mixer {
public:
    struct Play {
        const SoundData* sound;
        double startMs;
        int loops;
        double volume;
    };

    explicit FakeMixer(int channels = 32) : channels_(channels) {}

    // A sound of that length, kept by the mixer.
    std::shared_ptr<const SoundData> makeSound(double lengthMs);
    // The length of sounds it did not make and that have no decoded samples.
    void setDefaultLengthMs(double ms) { defaultLengthMs_ = ms; }
    // The next play throws std::runtime_error with the message, as a failing device would.
    void failNextPlay(std::string message) { failure_ = std::move(message); }

    // Every play that got a channel, in order.
    const std::vector<Play>& plays() const { return plays_; }
    int channelsInUse() const;
    int channels() const { return channels_; }

    double lengthMs(const SoundData& sound) const override;
    void stopAll() override;

protected:
    std::shared_ptr<SoundChannel> start(const SoundData& sound, double startMs, int loops, double volume) override;

private:
    int channels_;
    double defaultLengthMs_ = 1000;
    std::optional<std::string> failure_;
    std::vector<std::shared_ptr<const SoundData>> made_;
    std::unordered_map<const SoundData*, double> lengths_;
    std::vector<Play> plays_;
    std::vector<std::weak_ptr<SoundChannel>> active_;
};

} // namespace rt
