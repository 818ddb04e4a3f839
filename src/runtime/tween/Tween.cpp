/*
 * Plays numeric properties from start to end values against one clock, currentTime_, which is
 * negative while a delay runs and goes from 0 to time_ within a cycle. A step uses up the delay,
 * reads the start values through begin on the first play, then moves the clock, renders and lets
 * endCycle wind back for a repeat or mark the tween done. Callbacks may reset the same object for
 * another animation, so code that goes on after firing them compares generation_ and stops when it
 * changed.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace rt {

namespace {

// Nameless properties match nothing, not even an empty search name, so those added through plain
// closures or references cannot be killed or re-aimed by name.
bool named(const TweenProperty& p, std::string_view name) {
    return !name.empty() && p.name == name;
}

} // namespace

Tween::Tween(const void* target, double time, EaseFn ease) {
    reset(target, time, ease);
}

void Tween::reset(const void* target, double time, EaseFn ease) {
    // The new number tells a caller further up the stack, still in the middle of a callback, that
    // the tween now runs another animation.
    ++generation_;
    target_ = target;
    time_ = std::max(0.0, time);
    ease_ = ease ? ease : ease::linear;
    props_.clear();
    resolver_ = nullptr;
    alive_ = nullptr;
    delay_ = repeatDelay_ = 0;
    currentTime_ = 0;
    repeatCount_ = initialRepeatCount_ = 1;
    reverse_ = reversed_ = false;
    started_ = done_ = false;
    clearStops();
    onStart = onUpdate = onRepeat = onComplete = nullptr;
}

TweenProperty Tween::resolve(const TweenVars::Value& v, const PropertyResolver& resolver, const char* operation) {
    if (v.property)
        return *v.property;
    if (resolver)
        if (auto p = resolver(v.name))
            return std::move(*p);
    throw std::logic_error(std::string(operation) + ": no property \"" + v.name + "\" on the target");
}

std::shared_ptr<Tween> Tween::make(const void* target, double time, const TweenVars* fromVars, const TweenVars& vars,
                                   PropertyResolver resolver, std::function<bool()> alive, Mode mode) {
    const char* operation = mode == Mode::from ? "from" : fromVars ? "fromTo" : "to";
    auto t = std::make_shared<Tween>(target, time, vars.easeFn() ? vars.easeFn() : ease::easeOut);
    for (const auto& v : vars.values()) {
        TweenProperty access = resolve(v, resolver, operation);
        if (mode == Mode::from) {
            // The end is read here, when the tween is made, not when its delay has passed; without
            // a getter it is 0.
            const double now = access.get ? access.get() : 0;
            t->props_.push_back(Property{std::move(access), v.value, now, {}, true});
        } else if (const auto* start = fromVars ? fromVars->find(v.name) : nullptr) {
            t->props_.push_back(Property{std::move(access), start->value, v.value, v.path, true});
        } else {
            t->props_.push_back(Property{std::move(access), 0, v.value, v.path, false});
        }
    }
    t->resolver_ = std::move(resolver);
    t->alive_ = std::move(alive);
    t->setDelay(vars.delaySeconds());
    // The record counts extra plays, the tween counts all plays with 0 for endless: 2 becomes 3, 0
    // becomes 1, -1 becomes 0.
    t->setRepeatCount(vars.repeatCount() < 0 ? 0 : vars.repeatCount() + 1);
    t->setRepeatDelay(vars.repeatDelaySeconds());
    t->setReverse(vars.isYoyo());
    if (vars.isPaused())
        t->pause();
    t->onStart = vars.startCallback();
    t->onUpdate = vars.updateCallback();
    t->onRepeat = vars.repeatCallback();
    t->onComplete = vars.completeCallback();
    return t;
}

std::shared_ptr<Tween> Tween::to(const void* target, double time, const TweenVars& vars) {
    return make(target, time, nullptr, vars, nullptr, nullptr, Mode::to);
}

std::shared_ptr<Tween> Tween::from(const void* target, double time, const TweenVars& vars) {
    return make(target, time, nullptr, vars, nullptr, nullptr, Mode::from);
}

std::shared_ptr<Tween> Tween::fromTo(const void* target, double time, const TweenVars& fromVars,
                                     const TweenVars& toVars) {
    return make(target, time, &fromVars, toVars, nullptr, nullptr, Mode::to);
}

void Tween::applyValues(const TweenVars& vars, const PropertyResolver& resolver) {
    for (const auto& v : vars.values()) {
        TweenProperty access = resolve(v, resolver, "apply");
        if (access.set)
            access.set(v.value);
    }
}

Tween& Tween::animate(std::function<double()> get, std::function<void(double)> set, double to) {
    return animate(TweenProperty::of({}, std::move(get), std::move(set)), to);
}

Tween& Tween::animate(double& ref, double to) {
    return animate(TweenProperty::of({}, ref), to);
}

Tween& Tween::animate(float& ref, double to) {
    return animate(TweenProperty::of({}, ref), to);
}

Tween& Tween::animate(TweenProperty property, double to) {
    props_.push_back(Property{std::move(property), 0, to, {}, false});
    return *this;
}

Tween& Tween::animateFromTo(std::function<void(double)> set, double from, double to) {
    return animateFromTo(TweenProperty::of({}, nullptr, std::move(set)), from, to);
}

Tween& Tween::animateFromTo(TweenProperty property, double from, double to) {
    props_.push_back(Property{std::move(property), from, to, {}, true});
    return *this;
}

Tween& Tween::animateThrough(TweenProperty property, std::vector<double> points) {
    if (points.empty())
        throw std::logic_error("animateThrough: no points");
    const double end = points.back();
    points.pop_back();
    props_.push_back(Property{std::move(property), 0, end, std::move(points), false});
    return *this;
}

bool Tween::killProperties(std::initializer_list<std::string_view> names) {
    const bool had = !props_.empty();
    const std::size_t before = props_.size();
    std::erase_if(props_, [&](const Property& p) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return named(p.access, n); });
    });
    const bool removed = props_.size() != before;
    // A tween that never had properties, or one where no name matched, is not killed here.
    if (removed && had && props_.empty())
        kill();
    return removed;
}

bool Tween::killProperties(const std::vector<std::string>& names) {
    const bool had = !props_.empty();
    const std::size_t before = props_.size();
    std::erase_if(props_, [&](const Property& p) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return named(p.access, n); });
    });
    const bool removed = props_.size() != before;
    if (removed && had && props_.empty())
        kill();
    return removed;
}

Tween::Property* Tween::findProperty(std::string_view name) {
    for (auto& p : props_)
        if (named(p.access, name))
            return &p;
    return nullptr;
}

bool Tween::hasProperty(std::string_view name) const {
    return std::any_of(props_.begin(), props_.end(), [&](const Property& p) { return named(p.access, name); });
}

std::optional<double> Tween::targetValue(std::string_view name) const {
    for (const auto& p : props_)
        if (named(p.access, name))
            return p.to;
    return std::nullopt;
}

std::vector<std::pair<std::string, double>> Tween::targetValues() const {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& p : props_)
        if (!p.access.name.empty())
            out.emplace_back(p.access.name, p.to);
    return out;
}

Tween& Tween::updateTo(const TweenVars& values, bool resetDuration) {
    // Indices rather than pointers, because push_back may move the properties to new storage.
    std::vector<std::size_t> changed;
    for (const auto& v : values.values()) {
        Property* p = findProperty(v.name);
        if (!p) {
            props_.push_back(Property{resolve(v, resolver_, "updateTo"), 0, v.value, v.path, false});
            p = &props_.back();
            if (started_ && p->access.get)
                p->from = p->access.get();
        }
        p->to = v.value;
        p->path = v.path;
        changed.push_back(static_cast<std::size_t>(p - props_.data()));
    }
    if (resetDuration) {
        // Replaces even fixed starts with current values; a tween that has not started keeps its
        // clock and so the rest of its delay.
        if (started_) {
            for (auto& p : props_)
                if (p.access.get)
                    p.from = p.access.get();
            currentTime_ = 0;
        }
        repeatCount_ = initialRepeatCount_;
        reversed_ = false;
        if (done_) {
            done_ = false;
            clearStops();
            rejoin();
        }
        return *this;
    }
    if (done_) {
        for (std::size_t i : changed)
            if (props_[i].access.set)
                props_[i].access.set(props_[i].to);
        return *this;
    }
    if (!started_)
        return *this;
    // The value is linear in the start value: v = a + b * from. Solve for the start that keeps
    // the property where it is now.
    const double k = progress();
    for (std::size_t i : changed) {
        Property& p = props_[i];
        if (!p.access.get)
            continue;
        // With 40 now, a new end of 100 and k = 0.25 on a straight run, start 0 gives a = 25 and
        // start 1 gives 25.75, so b = 0.75 and the new start is (40 - 25) / 0.75 = 20; 20 + 80 *
        // 0.25 is 40 again.
        const double now = p.access.get();
        p.from = 0;
        const double a = valueAt(p, k);
        p.from = 1;
        const double b = valueAt(p, k) - a;
        // Where k nears 1 on a straight run, b nears 0 and the division would blow up, so the
        // current value serves as start.
        p.from = std::abs(b) > 1e-9 && !p.access.discrete ? (now - a) / b : now;
    }
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    // The delay only counts while the tween has not started.
    if (!started_)
        currentTime_ = currentTime_ + delay_ - std::max(0.0, seconds);
    delay_ = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    // Also restarts the count of plays left, so a call in the middle of a run grants the full
    // number from the current cycle on.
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
    if (time_ <= 0)
        return currentTime_ >= 0 && started_ ? 1.0 : 0.0;
    return std::clamp(currentTime_ / time_, 0.0, 1.0);
}

double Tween::progress() const {
    // Turning the ratio round before easing makes the way back retrace the way out: at ratio 0.25
    // a reversed cycle shows what the forward one showed at 0.75.
    const double r = reversed_ ? 1 - ratio() : ratio();
    return ease_(r);
}

double Tween::valueAt(const Property& p, double k) {
    if (p.path.empty())
        return p.from + (p.to - p.from) * k;
    // Catmull-Rom through from, the path and to, one equal share of progress per segment; the
    // ends are continued by reflection, and eases past 0 or 1 extend the end segments.
    const std::size_t n = p.path.size() + 1; // segments
    // Index 0 is from, n is to, and those between are path points; -1 and n + 1 are the reflected
    // neighbours. With from 0, path {10} and to 20, point(-1) is -10 and point(3) is 30.
    auto point = [&](std::ptrdiff_t j) {
        if (j <= 0)
            return j == 0 ? p.from : 2 * p.from - (n == 1 ? p.to : p.path[0]);
        if (static_cast<std::size_t>(j) >= n)
            return static_cast<std::size_t>(j) == n ? p.to : 2 * p.to - p.path[n - 2];
        return p.path[static_cast<std::size_t>(j) - 1];
    };
    const double s = k * static_cast<double>(n);
    // In that example k = 0.75 gives s = 1.5, segment 1 and t = 0.5, which yields 15. As only the
    // segment is clamped, k = 1.1 stays in segment 1 with t = 1.2.
    const auto i = static_cast<std::ptrdiff_t>(std::clamp(std::floor(s), 0.0, static_cast<double>(n - 1)));
    const double t = s - static_cast<double>(i);
    const double p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
    return 0.5 *
           (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t + (3 * p1 - p0 - 3 * p2 + p3) * t * t * t);
}

void Tween::begin() {
    // Set before onStart fires, so a callback that seeks does not begin a second time.
    started_ = true;
    for (auto& p : props_)
        if (!p.fixedFrom && p.access.get)
            p.from = p.access.get();
    fire(onStart);
}

void Tween::render() {
    const double k = progress();
    // Discrete properties switch on the linear position, so an ease that overshoots 1 early cannot
    // flip them before the cycle ends.
    const double position = reversed_ ? 1 - ratio() : ratio();
    for (const auto& p : props_) {
        if (!p.access.set)
            continue;
        if (p.access.discrete)
            p.access.set(position >= 1 ? p.to : p.from);
        else
            p.access.set(valueAt(p, k));
    }
}

bool Tween::endCycle() {
    const unsigned gen = generation_;
    // Count 0 is endless and does not go down; a count above 1 drops by one per cycle until the
    // last play falls through to completion.
    if (repeatCount_ == 0 || repeatCount_ > 1) {
        if (repeatCount_ > 1)
            --repeatCount_;
        if (reverse_)
            reversed_ = !reversed_;
        // A negative clock makes step wait out the repeat delay without rendering, so the last
        // values stay in place.
        currentTime_ = -repeatDelay_;
        fire(onRepeat);
        return gen == generation_;
    }
    done_ = true;
    fire(onComplete);
    return gen == generation_;
}

// Returns the time left over after completion: two plays of 1 s given 2.5 s in one call return
// 0.5, while a tween still under way returns 0.
double Tween::step(double seconds) {
    if (done_)
        return seconds;
    if (alive_ && !alive_()) {
        kill();
        return seconds;
    }
    double left = std::max(0.0, seconds);
    for (;;) {
        if (currentTime_ < 0) {
            const double wait = std::min(left, -currentTime_);
            currentTime_ += wait;
            left -= wait;
            if (currentTime_ < 0)
                return 0;
        }
        const unsigned gen = generation_;
        if (!started_) {
            begin();
            if (gen != generation_ || isKilled())
                return 0;
        }
        const double stepped = std::min(left, time_ - currentTime_);
        currentTime_ += stepped;
        left -= stepped;
        // Rounding could otherwise leave the clock a hair short of time_, and the cycle would not
        // end in this step.
        if (time_ - currentTime_ < kTimeEpsilon)
            currentTime_ = time_;
        render();
        fire(onUpdate);
        if (gen != generation_ || isKilled() || currentTime_ < time_)
            return 0;
        if (!endCycle())
            return 0;
        if (done_)
            return left;
        // An endless cycle of no length would never let the frame end.
        if (left <= 0 || (time_ <= 0 && repeatDelay_ <= 0))
            return 0;
    }
}

bool Tween::isComplete() const {
    return done_;
}

double Tween::totalTime() const {
    if (initialRepeatCount_ == 0)
        return std::numeric_limits<double>::infinity();
    // A delay of 0.5 s and three plays of 2 s with 1 s between give 0.5 + 6 + 2 = 8.5; no pause
    // follows the last play.
    return delay_ + time_ * initialRepeatCount_ + repeatDelay_ * (initialRepeatCount_ - 1);
}

void Tween::finish() {
    if (done_ || isKilled())
        return;
    if (!started_) {
        const unsigned gen = generation_;
        begin();
        if (gen != generation_)
            return;
    }
    repeatCount_ = 1;
    // With reversal an even number of plays ends on a backward one: finishing 2 plays leaves the
    // start values, 3 the end values. An endless tween finishes forward.
    if (reverse_ && initialRepeatCount_ > 0 && initialRepeatCount_ % 2 == 0)
        reversed_ = true;
    else
        reversed_ = false;
    currentTime_ = time_;
    setProgress(1);
}

void Tween::setProgress(double r) {
    r = std::clamp(r, 0.0, 1.0);
    if (!started_) {
        const unsigned gen = generation_;
        begin();
        if (gen != generation_)
            return;
    }
    currentTime_ = time_ * r;
    const unsigned gen = generation_;
    render();
    fire(onUpdate);
    if (gen != generation_)
        return;
    if (r >= 1) {
        // Drops the remaining repeats, so endCycle completes the tween instead of starting another
        // play.
        repeatCount_ = 1;
        endCycle();
    }
}

void Tween::rewind() {
    // Writes nothing to the properties. Clearing started_ makes the next step run begin again,
    // which reads the starts that are not fixed afresh and fires onStart once more.
    currentTime_ = -delay_;
    repeatCount_ = initialRepeatCount_;
    reversed_ = false;
    started_ = done_ = false;
}

void Tween::restart(bool includeDelay) {
    Animatable::restart(includeDelay);
    // A clock of 0 lies past the delay, while rewind leaves it at -delay_.
    if (!includeDelay)
        currentTime_ = 0;
}

} // namespace rt
