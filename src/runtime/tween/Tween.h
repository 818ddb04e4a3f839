// A tween of numeric properties over a duration with an ease, a delay and repeats. Start values
// are read when the delay has passed. Properties may carry names, so that single ones can be
// killed, re-aimed or read back, and may run along a curve through given points.
#pragma once

#include "runtime/tween/Animatable.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenProperty.h"
#include "runtime/tween/TweenVars.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class Tween : public Animatable {
public:
    using PropertyResolver = std::function<std::optional<TweenProperty>(std::string_view)>;

    Tween(const void* target, double time, EaseFn ease = ease::linear);

    // Reuses the tween for a new animation: properties, callbacks and settings are cleared.
    void reset(const void* target, double time, EaseFn ease = ease::linear);

    // Tweens made from a record, not yet added to a juggler. Names are looked up in the target's
    // class table (findTweenProperty) unless a value carries its accessors; the target is held
    // weakly and the tween kills itself once the target is gone. Without an ease in the record
    // they ease out quadratically. Throws std::logic_error for a name the target lacks.
    template <class O>
    static std::shared_ptr<Tween> to(const std::shared_ptr<O>& target, double time, const TweenVars& vars) {
        return make(target.get(), time, nullptr, vars, resolverOf(target), aliveWhile(target), Mode::to);
    }
    // From the record's values (paths aside) to the values the target has now.
    template <class O>
    static std::shared_ptr<Tween> from(const std::shared_ptr<O>& target, double time, const TweenVars& vars) {
        return make(target.get(), time, nullptr, vars, resolverOf(target), aliveWhile(target), Mode::from);
    }
    // From the first record's values (or, for names it lacks, those at the start) to the second's;
    // the options are the second record's.
    template <class O>
    static std::shared_ptr<Tween> fromTo(const std::shared_ptr<O>& target, double time, const TweenVars& fromVars,
                                         const TweenVars& toVars) {
        return make(target.get(), time, &fromVars, toVars, resolverOf(target), aliveWhile(target), Mode::to);
    }
    // A step of no length that sets the values when it plays (in a timeline, at its time).
    template <class O> static std::shared_ptr<Tween> set(const std::shared_ptr<O>& target, const TweenVars& vars) {
        return to(target, 0, vars);
    }
    // Sets the record's values now.
    template <class O> static void apply(const std::shared_ptr<O>& target, const TweenVars& vars) {
        applyValues(vars, resolverOf(target));
    }
    // The same on any target whose record values all carry their accessors.
    static std::shared_ptr<Tween> to(const void* target, double time, const TweenVars& vars);
    static std::shared_ptr<Tween> from(const void* target, double time, const TweenVars& vars);
    static std::shared_ptr<Tween> fromTo(const void* target, double time, const TweenVars& fromVars,
                                         const TweenVars& toVars);
    static std::shared_ptr<Tween> set(const void* target, const TweenVars& vars) { return to(target, 0, vars); }
    static void apply(const TweenVars& vars) { applyValues(vars, nullptr); }

    Tween& animate(std::function<double()> get, std::function<void(double)> set, double to);
    Tween& animate(double& ref, double to);
    Tween& animate(float& ref, double to);
    Tween& animate(TweenProperty property, double to);
    // Starts from the given value instead of the current one.
    Tween& animateFromTo(std::function<void(double)> set, double from, double to);
    Tween& animateFromTo(TweenProperty property, double from, double to);
    // Along a curve from the start value through the points; the last point is the end value.
    Tween& animateThrough(TweenProperty property, std::vector<double> points);

    // Stops animating the named properties, leaving them where they are; a tween that had
    // properties and is left with none is killed. Returns whether any was removed.
    bool killProperties(std::initializer_list<std::string_view> names);
    bool killProperties(const std::vector<std::string>& names);
    bool hasProperty(std::string_view name) const;
    std::size_t propertyCount() const { return props_.size(); }
    // The end value a named property heads for.
    std::optional<double> targetValue(std::string_view name) const;
    // Every named property with its end value, in the order they were added.
    std::vector<std::pair<std::string, double>> targetValues() const;
    // Re-aims the named properties at the record's values (adding those the tween lacks, found
    // through the target when it was made from a record). With resetDuration the tween runs its
    // full time again from the values it has now, completed or not; otherwise it keeps its place
    // in time and the rest of the way bends to the new ends (a completed tween jumps to them).
    Tween& updateTo(const TweenVars& values, bool resetDuration = false);

    Tween& setDelay(double seconds);
    // 1 plays once, 0 repeats forever.
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(double seconds);
    // Every second cycle runs backwards (yoyo).
    Tween& setReverse(bool reverse);
    Tween& setEase(EaseFn ease);

    double time() const { return time_; }
    double delay() const { return delay_; }
    double currentTime() const { return currentTime_; }
    int repeatCount() const { return repeatCount_; }
    EaseFn easeFn() const { return ease_; }
    // Linear and eased progress of the current cycle, 0 to 1.
    double ratio() const;
    double progress() const;
    // Moves to a point of the current cycle (0 to 1) and applies it, firing update, and
    // completion when it reaches 1.
    void setProgress(double ratio);

    bool isComplete() const override;
    double totalTime() const override;
    void finish() override;
    void rewind() override;
    void restart(bool includeDelay = false) override;
    bool isRunning() const override { return started_ && !isComplete() && !isKilled(); }

protected:
    double step(double seconds) override;

private:
    enum class Mode { to, from };

    struct Property {
        TweenProperty access;
        double from = 0;
        double to = 0;
        std::vector<double> path; // points between from and to
        bool fixedFrom = false;
    };

    static std::shared_ptr<Tween> make(const void* target, double time, const TweenVars* fromVars,
                                       const TweenVars& vars, PropertyResolver resolver, std::function<bool()> alive,
                                       Mode mode);
    static TweenProperty resolve(const TweenVars::Value& v, const PropertyResolver& resolver, const char* operation);
    static void applyValues(const TweenVars& vars, const PropertyResolver& resolver);
    template <class O> static PropertyResolver resolverOf(const std::shared_ptr<O>& target) {
        return [weak = std::weak_ptr<O>(target)](std::string_view name) -> std::optional<TweenProperty> {
            auto strong = weak.lock();
            if (!strong)
                return std::nullopt;
            return TweenProperty::named(strong, name);
        };
    }
    template <class O> static std::function<bool()> aliveWhile(const std::shared_ptr<O>& target) {
        return [weak = std::weak_ptr<O>(target)] { return !weak.expired(); };
    }

    // The property's value at eased progress k.
    static double valueAt(const Property& p, double k);
    Property* findProperty(std::string_view name);
    void begin();
    void render();
    // Handles the end of a cycle; returns false when the tween was reused from a callback.
    bool endCycle();

    std::vector<Property> props_;
    PropertyResolver resolver_;
    std::function<bool()> alive_;
    EaseFn ease_ = ease::linear;
    double time_ = 0;
    double delay_ = 0;
    double repeatDelay_ = 0;
    double currentTime_ = 0; // negative while the delay runs
    int repeatCount_ = 1;
    int initialRepeatCount_ = 1;
    bool reverse_ = false;
    bool reversed_ = false;
    bool started_ = false;
    bool done_ = false;
    unsigned generation_ = 0;
};

} // namespace rt
