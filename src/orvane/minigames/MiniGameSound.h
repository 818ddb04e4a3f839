// The game's sounds: the effects and music groups with the player's two switches kept in the
// record "sounds", the silence that the background puts on every sound, effects played by name,
// effect or list (also for skeletal animations' events), and the click sound of taps on
// registered kinds of display objects.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/sound/FxPlayer.h"
#include "orvane/sound/SoundEffect.h"
#include "orvane/sound/SoundEffectList.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace orvane {

class LocalData;
class SoundGroup;
class TouchListener;

class MiniGameSound : public MiniGameController, public FxPlayer {
public:
    // The record of the two switches.
    static constexpr const char* RECORD = "sounds";

    // What a game names as a sound: a file name, an effect, a list to pick from, or nothing known.
    using Sound = std::variant<std::monostate, std::string, SoundEffect, SoundEffectList>;

    explicit MiniGameSound(MiniGame* game);
    ~MiniGameSound() override;

    // The file names of every sound of the map: each member of a list, an effect's name, a name;
    // anything else is logged and left out.
    static std::vector<std::string> getFiles(const std::map<std::string, Sound>& sounds);

    // The effects or music switch changed to the value given.
    rt::Signal<bool> signalFxChanged;
    rt::Signal<bool> signalBgChanged;

    // Both groups, over the game's assets; null before init.
    const std::shared_ptr<SoundGroup>& fx() const { return fx_; }
    const std::shared_ptr<SoundGroup>& bg() const { return bg_; }

    // Makes both groups, each on unless the record holds false for it, and writes the record
    // with both at once. Run before the display starts.
    virtual void init();
    // Listens for taps on the display's root and registers buttons as click classes. Run once
    // the display has started.
    virtual void initScene();
    // Taps on objects the test accepts play the click.
    void registerClickClass(std::function<bool(const rt::DisplayObject&)> isInstance);
    template <class T> void registerClickClass() {
        registerClickClass([](const rt::DisplayObject& object) { return dynamic_cast<const T*>(&object) != nullptr; });
    }

    // Both groups off, not saved, no signal.
    void mute();
    // Mutes, then gives each group its saved switch, with its signal where that changes it.
    void unmute();
    // Counted: the app's sound is at volume 0 while any silence is on.
    void silence();
    // Takes one silence off (none when none is on); the last one brings the volume back to 1.
    void unsilence();
    int silences() const { return silences_; }

    // A change sets the group, saves the record and dispatches the group's signal; the current
    // value changes nothing.
    bool fxEnabled() const;
    void setFxEnabled(bool value);
    bool bgEnabled() const;
    void setBgEnabled(bool value);

    // The channel, or null when nothing plays: a list plays one member picked at random, an
    // effect plays with its offset, loops and volume (not while it is flagged once and plays
    // already), a name plays that sound.
    std::shared_ptr<rt::SoundChannel> playFx(const SoundEffect& effect) override;
    std::shared_ptr<rt::SoundChannel> playFx(const SoundEffectList& list);
    std::shared_ptr<rt::SoundChannel> playFx(const std::string& name);
    std::shared_ptr<rt::SoundChannel> playFx(const char* name) { return playFx(std::string(name)); }
    std::shared_ptr<rt::SoundChannel> playFx(const Sound& sound);
    // Stops the name while the effects group plays it; a list stops one member picked at random.
    void stopFx(const std::string& name);
    void stopFx(const char* name) { stopFx(std::string(name)); }
    void stopFx(const SoundEffect& effect) { stopFx(effect.name); }
    void stopFx(const SoundEffectList& list);
    void stopFx(const Sound& sound);

    // Mutes, and takes off the silences still on.
    void dispose() override;

protected:
    // The game plays its click sound here.
    virtual void playClick() {}

private:
    void onClick();
    void save();
    bool saved(const char* key) const;

    std::shared_ptr<SoundGroup> fx_;
    std::shared_ptr<SoundGroup> bg_;
    std::vector<std::function<bool(const rt::DisplayObject&)>> clickClasses_;
    std::unique_ptr<TouchListener> touch_;
    std::unique_ptr<LocalData> record_;
    int silences_ = 0;
};

} // namespace orvane
