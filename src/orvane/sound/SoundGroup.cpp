/*
 * Starts sounds on the current mixer and tracks them in two maps: live channels by name, and the
 * name by channel address. play fills both once the mixer has returned a channel. Entries leave
 * when a channel reports completion, or when stop, stopAll or switching the group off halts it.
 * The looping and load-first variants all end in play, so volume and recording are decided there.
 */
#include "orvane/sound/SoundGroup.h"

#include "orvane/log/Log.h"
#include "orvane/scene/Assets.h"
#include "runtime/sound/Mixer.h"
#include "runtime/sound/SoundChannel.h"

#include <exception>
#include <stdexcept>

namespace orvane {

namespace {
Log& log() {
    static Log& instance = Log::use(LogClass("orvane.sound.SoundGroup"));
    return instance;
}
} // namespace

SoundGroup::SoundGroup(std::shared_ptr<Assets> assets) : _assets(std::move(assets)) {
    if (!_assets)
        throw std::logic_error("SoundGroup: no asset cache");
}

SoundGroup::~SoundGroup() {
    // The channels play on; they just no longer report to a group that is gone.
    for (auto& [name, channels] : _playing)
        for (Live& live : channels)
            live.channel->signalComplete.remove(live.completion);
}

void SoundGroup::setEnabled(bool value) {
    _enabled = value;
    if (!value)
        stopAll();
}

bool SoundGroup::isPlaying(const std::string& name) const {
    // Relies on completed and stop erasing a name along with its last channel, so a name in the
    // map has at least one.
    return _playing.find(name) != _playing.end();
}

std::shared_ptr<rt::SoundChannel> SoundGroup::play(const std::string& name, double startMs, int loops,
                                                   std::optional<SoundTransform> transform) {
    const Assets::SoundPtr sound = _assets->getSound(name);
    if (!sound) {
        log().warn("play: missing", name);
        return nullptr;
    }
    // The two volumes multiply: 0.5 in a group at 0.8 plays at 0.4. While disabled, the muted
    // volume replaces the product, whatever transform was passed.
    double volume = transform ? transform->volume * soundTransform.volume : soundTransform.volume;
    if (!_enabled)
        volume = soundMutedTransform.volume;
    std::shared_ptr<rt::SoundChannel> channel;
    try {
        channel = rt::Mixer::current().play(*sound, startMs, loops, volume);
    } catch (const std::exception& error) {
        log().error("play", error.what());
        return nullptr;
    }
    if (!channel) {
        log().warn("play: channel is null", name);
        return nullptr;
    }
    // The slot holds a bare pointer because a shared one, kept in the channel's own signal, would
    // keep the channel alive. The pointer serves only as a key, and the shared pointer in Live
    // keeps its address from being reused while recorded.
    const rt::SoundChannel* raw = channel.get();
    const rt::SlotId completion = channel->signalComplete.addOnce([this, raw] { completed(raw); });
    _playing[name].push_back(Live{channel, completion});
    _playingNames[raw] = name;
    return channel;
}

std::shared_ptr<rt::SoundChannel> SoundGroup::loop(const std::string& name, double startMs,
                                                   std::optional<SoundTransform> transform) {
    return play(name, startMs, LOOP_COUNT, transform);
}

void SoundGroup::loadAndPlay(const std::string& name, double startMs, int loops,
                             std::optional<SoundTransform> transform) {
    // The load may finish after the group is destroyed; life_ dies with the group, so this is
    // tested before the captured this is used. The on/off state and group volume are those at the
    // end of the load, not at the call.
    std::weak_ptr<int> life = life_;
    _assets->loadSound(name).then(
        [this, life, name, startMs, loops, transform] {
            if (!life.expired())
                play(name, startMs, loops, transform);
        },
        [] {});
}

void SoundGroup::loadAndLoop(const std::string& name, double startMs, std::optional<SoundTransform> transform) {
    loadAndPlay(name, startMs, LOOP_COUNT, transform);
}

void SoundGroup::completed(const rt::SoundChannel* channel) {
    auto named = _playingNames.find(channel);
    if (named == _playingNames.end())
        return;
    auto playing = _playing.find(named->second);
    if (playing != _playing.end()) {
        std::erase_if(playing->second, [channel](const Live& live) { return live.channel.get() == channel; });
        if (playing->second.empty())
            _playing.erase(playing);
    }
    // Erased last, because the lookup above reads the name stored in this entry.
    _playingNames.erase(named);
}

void SoundGroup::halt(std::vector<Live>& channels) {
    for (Live& live : channels) {
        // Disconnected before stopping, so a completion signalled by stop cannot call completed
        // while this list is being walked.
        live.channel->signalComplete.remove(live.completion);
        _playingNames.erase(live.channel.get());
        live.channel->stop();
    }
}

void SoundGroup::stop(const std::string& name) {
    auto playing = _playing.find(name);
    if (playing == _playing.end())
        return;
    // The list is taken out of the map first, so the name already counts as not playing while its
    // channels are halted.
    std::vector<Live> channels = std::move(playing->second);
    _playing.erase(playing);
    halt(channels);
}

void SoundGroup::stopAll() {
    auto playing = std::move(_playing);
    // A moved-from map has no guaranteed content, so it is emptied explicitly.
    _playing.clear();
    for (auto& [name, channels] : playing)
        halt(channels);
}

} // namespace orvane
