#include "runtime/tween/Tween.h"

#include <algorithm>
#include <limits>

namespace rt {

Tween::Tween(const void* target, double time, EaseFn ease) { reset(target, time, ease); }

void Tween::reset(const void* target, double time, EaseFn ease) {
    ++generation_;
    target_ = target;
    time_ = std::max(0.0, time);
    ease_ = ease ? ease : ease::linear;
    props_.clear();
    delay_ = repeatDelay_ = 0;
    currentTime_ = 0;
    repeatCount_ = initialRepeatCount_ = 1;
    reverse_ = reversed_ = false;
    started_ = done_ = false;
    onStart = onUpdate = onRepeat = onComplete = nullptr;
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double to) {
    props_.push_back(Property{std::move(get), std::move(set), 0, to, false});
    return *this;
}

Tween& Tween::animate(double& ref, double to) {
    double* p = &ref;
    return animate([p] { return *p; }, [p](double v) { *p = v; }, to);
}

Tween& Tween::animate(float& ref, double to) {
    float* p = &ref;
    return animate([p] { return static_cast<double>(*p); }, [p](double v) { *p = static_cast<float>(v); }, to);
}

Tween& Tween::animateFromTo(std::function<void(double)> set, double from, double to) {
    props_.push_back(Property{nullptr, std::move(set), from, to, true});
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    // The delay only counts while the tween has not started.
    if (!started_) currentTime_ = currentTime_ + delay_ - std::max(0.0, seconds);
    delay_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    repeatCount_ = initialRepeatCount_ = std::max(0, count);
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    repeatDelay_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}

Tween& Tween::setEase(EaseFn ease) {
    ease_ = ease ? ease : ease::linear;
    return *this;
}

double Tween::ratio() const {
    if (time_ <= 0) return currentTime_ >= 0 && started_ ? 1.0 : 0.0;
    return std::clamp(currentTime_ / time_, 0.0, 1.0);
}

double Tween::progress() const {
    const double r = reversed_ ? 1 - ratio() : ratio();
    return ease_(r);
}

void Tween::begin() {
    started_ = true;
    for (auto& p : props_)
        if (!p.fixedFrom && p.get) p.from = p.get();
    fire(onStart);
}

void Tween::apply() {
    const double k = progress();
    for (auto& p : props_) {
        if (p.set) p.set(p.from + (p.to - p.from) * k);
    }
}

bool Tween::endCycle() {
    const unsigned gen = generation_;
    if (repeatCount_ == 0 || repeatCount_ > 1) {
        if (repeatCount_ > 1) --repeatCount_;
        if (reverse_) reversed_ = !reversed_;
        currentTime_ = -repeatDelay_;
        fire(onRepeat);
        return gen == generation_;
    }
    done_ = true;
    fire(onComplete);
    return gen == generation_;
}

double Tween::advance(double seconds) {
    if (done_) return seconds;
    double left = std::max(0.0, seconds);
    for (;;) {
        if (currentTime_ < 0) {
            const double wait = std::min(left, -currentTime_);
            currentTime_ += wait;
            left -= wait;
            if (currentTime_ < 0) return 0;
        }
        const unsigned gen = generation_;
        if (!started_) {
            begin();
            if (gen != generation_) return 0;
        }
        const double step = std::min(left, time_ - currentTime_);
        currentTime_ += step;
        left -= step;
        if (time_ - currentTime_ < kTimeEpsilon) currentTime_ = time_;
        apply();
        fire(onUpdate);
        if (gen != generation_ || currentTime_ < time_) return 0;
        if (!endCycle()) return 0;
        if (done_) return left;
        // An endless cycle of no length would never let the frame end.
        if (left <= 0 || (time_ <= 0 && repeatDelay_ <= 0)) return 0;
    }
}

bool Tween::isComplete() const { return done_; }

double Tween::totalTime() const {
    if (initialRepeatCount_ == 0) return std::numeric_limits<double>::infinity();
    return delay_ + time_ * initialRepeatCount_ + repeatDelay_ * (initialRepeatCount_ - 1);
}

void Tween::finish() {
    if (done_) return;
    if (!started_) {
        const unsigned gen = generation_;
        begin();
        if (gen != generation_) return;
    }
    repeatCount_ = 1;
    if (reverse_ && initialRepeatCount_ > 0 && initialRepeatCount_ % 2 == 0) reversed_ = true;
    else reversed_ = false;
    currentTime_ = time_;
    setProgress(1);
}

void Tween::setProgress(double r) {
    r = std::clamp(r, 0.0, 1.0);
    if (!started_) {
        const unsigned gen = generation_;
        begin();
        if (gen != generation_) return;
    }
    currentTime_ = time_ * r;
    const unsigned gen = generation_;
    apply();
    fire(onUpdate);
    if (gen != generation_) return;
    if (r >= 1) {
        repeatCount_ = 1;
        endCycle();
    }
}

void Tween::rewind() {
    currentTime_ = -delay_;
    repeatCount_ = initialRepeatCount_;
    reversed_ = false;
    started_ = done_ = false;
}

} // namespace rt
