// A replayable tween of one display object from start values to end values: play, pause, and
// stop back at the start.
#pragma once

#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenVars.h"

#include <memory>

namespace rt {
class Animatable;
class DisplayObject;
} // namespace rt

namespace orvane {

class BaseAnimation {
public:
    // `to` may carry tween options (ease, repeats, yoyo) beside the values.
    BaseAnimation(std::shared_ptr<rt::DisplayObject> target, rt::TweenVars from, rt::TweenVars to, double time = 1,
                  rt::EaseFn ease = nullptr);
    virtual ~BaseAnimation();
    BaseAnimation(const BaseAnimation&) = delete;
    BaseAnimation& operator=(const BaseAnimation&) = delete;

    // The first call starts the tween on the current loop's juggler; later ones resume it (a
    // finished tween stays finished).
    virtual std::shared_ptr<rt::Animatable> play();
    // Kills and forgets the tween, then puts the start values back.
    virtual void stop();
    void pause();
    // A tween exists and is not paused.
    bool playing() const;

    std::shared_ptr<rt::DisplayObject> target;
    rt::TweenVars from;
    rt::TweenVars to;
    double time;
    rt::EaseFn ease;
    std::shared_ptr<rt::Animatable> tween;
};

} // namespace orvane
