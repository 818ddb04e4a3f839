#include "runtime/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// How often a backend that plays past its expected end is asked again.
constexpr double kRecheckMs = 10;

} // namespace

SoundChannel::SoundChannel(double startMs, double passMs, int loops, double volume)
    : startMs_(startMs), passMs_(std::max(0.0, passMs)), loops_(loops), volume_(volume) {}

void SoundChannel::watch() {
    loop_ = &Loop::current();
    startedAt_ = loop_->now();
    // The timer holds the channel, so a sound nobody keeps still plays and completes.
    timer_ = loop_->setTimeout(passMs_ * (loops_ + 1.0), [self = shared_from_this()] { self->check(); });
}

void SoundChannel::check() {
    if (state_ != State::playing)
        return;
    if (!backendDone()) {
        timer_ = loop_->setTimeout(kRecheckMs, [self = shared_from_this()] { self->check(); });
        return;
    }
    state_ = State::complete;
    endedAt_ = loop_->now();
    signalComplete.dispatch();
}

void SoundChannel::stop() {
    if (state_ != State::playing)
        return;
    state_ = State::stopped;
    // Only the loop the watch runs on knows the timer (and may be gone when another is current);
    // a timer left behind fires for nothing.
    const bool onItsLoop = loop_ && &Loop::current() == loop_;
    endedAt_ = onItsLoop ? loop_->now() : startedAt_;
    halt();
    if (onItsLoop)
        loop_->clearTimer(timer_);
}

void SoundChannel::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (state_ == State::playing)
        applyVolume(volume_);
}

double SoundChannel::elapsedMs() const {
    if (state_ != State::playing)
        return endedAt_ - startedAt_;
    return loop_ && &Loop::current() == loop_ ? loop_->now() - startedAt_ : 0;
}

double SoundChannel::positionMs() const {
    if (state_ == State::complete || passMs_ <= 0)
        return startMs_ + passMs_;
    const double total = passMs_ * (loops_ + 1.0);
    const double elapsed = std::clamp(elapsedMs(), 0.0, total);
    if (elapsed >= total)
        return startMs_ + passMs_;
    return startMs_ + std::fmod(elapsed, passMs_);
}

} // namespace rt
