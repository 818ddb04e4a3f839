// A skeleton on the display that plays, queues and poses its animations by name, advances only
// while enabled, plays the sounds its "sound_" events ask for, and turns plays into tweens of
// the right length or into promises. Names the skeleton lacks never fail.
#pragma once

#include "orvane/promise/Promise.h"
#include "runtime/signal/Signal.h"
#include "runtime/skeleton/SkeletonDisplay.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Animation;
class Tween;
struct SkeletonEvent;
} // namespace rt

namespace orvane {

class FxPlayer;
class SkeletalAsset;

class SkeletalAnimation : public rt::SkeletonDisplay {
public:
    // Throws std::logic_error without an asset or skeleton data. Without a player the sounds go
    // nowhere. Made disabled.
    SkeletalAnimation(std::shared_ptr<SkeletalAsset> asset, std::shared_ptr<FxPlayer> game);
    ~SkeletalAnimation() override;

    virtual bool hasAnimation(std::string_view name) const;
    virtual const rt::Animation* getAnimation(std::string_view name) const;
    // Seconds; 0 for a name the skeleton lacks.
    virtual double getDuration(std::string_view name) const;
    // The animation's first frame, posed without enabling the display.
    virtual void setToFrame(std::string_view name);
    // Replaces the track's animation.
    virtual void play(std::string_view name, bool loop = false, int track = 0);
    // After the track's last queued animation.
    virtual void queue(std::string_view name, bool loop = false, int track = 0, double delay = 0);
    // See SkeletalUtils; resolved at once for a name the skeleton lacks.
    virtual Promise<bool> then(const std::string& name, int track = 0, int repeat = 0);
    virtual Promise<bool> after(const std::string& name, int track = 0, int repeat = 0);
    // A tween of no property on the current loop's juggler, as long as the named animations
    // together; when it starts it plays the first and queues the others on track 0.
    virtual std::shared_ptr<rt::Tween> tween(const std::vector<std::string>& names);
    // Enabled for the tween; disabled one turn after it completes.
    virtual std::shared_ptr<rt::Tween> tweenAndDisable(const std::vector<std::string>& names);
    // Enabled, plays the animation once and is disabled one turn after it completes; a rejected
    // promise leaves it enabled.
    virtual Promise<bool> playAndDisable(const std::string& name);

    bool enabled() const { return enabled_; }
    // On or off the display's animation clock (once, however often asked).
    virtual void setEnabled(bool value);

    void dispose() override;

    std::shared_ptr<FxPlayer> game;
    std::shared_ptr<SkeletalAsset> asset;
    std::vector<std::string> animations;

protected:
    virtual void onSoundEvent(const rt::SkeletonEvent& event);
    virtual void playList(const std::vector<std::string>& names);
    virtual void disableNextTurn();
    virtual void disable();

    bool enabled_ = false;
    std::map<std::string, const rt::Animation*, std::less<>> availableAnimations_;

private:
    std::shared_ptr<SkeletalAnimation> self();

    rt::SlotId eventId_ = 0;
};

} // namespace orvane
