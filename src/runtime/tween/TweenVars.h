// The record a property tween is made from: end values by property name (or with explicit
// accessors), curved paths through points, and the options: ease, delay, repeats, callbacks.
#pragma once

#include "runtime/display/Point.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenProperty.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

class TweenVars {
public:
    struct Value {
        std::string name;
        double value = 0;
        // Points passed on the way to the value, in order (a curve through them).
        std::vector<double> path;
        // Explicit accessors; null when the property is found by name on the tween's target.
        std::shared_ptr<const TweenProperty> property;
    };

    TweenVars() = default;
    TweenVars(std::initializer_list<std::pair<std::string_view, double>> values) {
        for (const auto& [name, v] : values)
            set(std::string(name), v);
    }

    // Setting a name again replaces its entry.
    TweenVars& set(std::string name, double value) { return put(Value{std::move(name), value, {}, nullptr}); }
    TweenVars& set(TweenProperty property, double value) {
        auto p = std::make_shared<const TweenProperty>(std::move(property));
        return put(Value{p->name, value, {}, p});
    }
    // A curve through the points; the last one is the end value. Throws for no points.
    TweenVars& through(std::string name, std::vector<double> points) {
        return put(pathValue(std::move(name), std::move(points), nullptr));
    }
    TweenVars& through(TweenProperty property, std::vector<double> points) {
        auto p = std::make_shared<const TweenProperty>(std::move(property));
        return put(pathValue(p->name, std::move(points), p));
    }
    // A 2D curve through the points, given to the two properties; the last point is the end.
    TweenVars& path(const std::string& xName, const std::string& yName, const std::vector<Point>& points) {
        std::vector<double> xs, ys;
        xs.reserve(points.size());
        ys.reserve(points.size());
        for (const auto& p : points) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        through(xName, std::move(xs));
        return through(yName, std::move(ys));
    }

    TweenVars& ease(EaseFn fn) {
        ease_ = fn;
        return *this;
    }
    TweenVars& delay(double seconds) {
        delay_ = seconds;
        return *this;
    }
    // Plays this many more times after the first; negative repeats for ever.
    TweenVars& repeat(int count) {
        repeat_ = count;
        return *this;
    }
    TweenVars& repeatDelay(double seconds) {
        repeatDelay_ = seconds;
        return *this;
    }
    // Every second play runs backwards.
    TweenVars& yoyo(bool on = true) {
        yoyo_ = on;
        return *this;
    }
    // Made paused: it holds until resumed.
    TweenVars& paused(bool on = true) {
        paused_ = on;
        return *this;
    }
    TweenVars& onStart(std::function<void()> fn) {
        onStart_ = std::move(fn);
        return *this;
    }
    TweenVars& onUpdate(std::function<void()> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    TweenVars& onRepeat(std::function<void()> fn) {
        onRepeat_ = std::move(fn);
        return *this;
    }
    TweenVars& onComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }

    const std::vector<Value>& values() const { return values_; }
    const Value* find(std::string_view name) const {
        for (const auto& v : values_)
            if (v.name == name)
                return &v;
        return nullptr;
    }
    bool empty() const { return values_.empty(); }

    EaseFn easeFn() const { return ease_; }
    double delaySeconds() const { return delay_; }
    int repeatCount() const { return repeat_; }
    double repeatDelaySeconds() const { return repeatDelay_; }
    bool isYoyo() const { return yoyo_; }
    bool isPaused() const { return paused_; }
    const std::function<void()>& startCallback() const { return onStart_; }
    const std::function<void()>& updateCallback() const { return onUpdate_; }
    const std::function<void()>& repeatCallback() const { return onRepeat_; }
    const std::function<void()>& completeCallback() const { return onComplete_; }

private:
    static Value pathValue(std::string name, std::vector<double> points, std::shared_ptr<const TweenProperty> p);

    TweenVars& put(Value v) {
        for (auto& old : values_)
            if (!v.name.empty() && old.name == v.name) {
                old = std::move(v);
                return *this;
            }
        values_.push_back(std::move(v));
        return *this;
    }

    std::vector<Value> values_;
    EaseFn ease_ = nullptr;
    double delay_ = 0;
    int repeat_ = 0;
    double repeatDelay_ = 0;
    bool yoyo_ = false;
    bool paused_ = false;
    std::function<void()> onStart_, onUpdate_, onRepeat_, onComplete_;
};

} // namespace rt
