/*
 * Advances a time value by the clock's elapsed milliseconds on each frame and writes it as text to
 * a field. setTime fixes the direction and the starting timestamp; step then moves the time,
 * signals, clamps at the final value and writes.
 */
#include "orvane/scene/text/Timer.h"

#include "orvane/scene/text/Text.h"
#include "runtime/loop/Loop.h"
#include "runtime/text/TextField.h"

namespace orvane {

Timer::Timer(std::shared_ptr<rt::TextField> textField, std::optional<std::string> finalText, std::string_view format)
    : finalText(std::move(finalText)), formatter(TimeUtils::createTimeFormatter(format)),
      textField_(std::move(textField)), label_(dynamic_cast<Text*>(textField_.get())), frameListener_(textField_) {
    frameListener_.frame = [this] { step(); };
}

Timer::~Timer() {
    dispose();
}

void Timer::setTime(double ms, double finalMs) {
    time_ = ms;
    finalTime_ = finalMs;
    sign_ = ms > finalMs ? -1 : 1;
    write();
    timestamp_ = rt::Loop::current().now();
}

std::string Timer::getTimeString(double t) const {
    if (finalText && !finalText->empty() && t == finalTime_)
        return *finalText;
    return formatter ? formatter(t) : std::string();
}

void Timer::dispose() {
    signalComplete.removeAll();
    signalUpdate.removeAll();
    frameListener_.dispose();
}

void Timer::step() {
    if (paused_ || time_ == finalTime_)
        return;
    const double now = rt::Loop::current().now();
    const double delta = now - timestamp_;
    timestamp_ = now;
    time_ += sign_ * delta;
    signalUpdate.dispatch();
    // The sign turns both directions into one comparison: counting down from 10 to 0, a time of -6
    // gives 6 >= 0. Assigning the exact final value lets getTimeString and the stop test in step
    // compare with ==.
    if (sign_ * time_ >= sign_ * finalTime_) {
        time_ = finalTime_;
        signalComplete.dispatch();
    }
    write();
}

void Timer::write() {
    if (!textField_)
        return;
    std::string value = getTimeString(time_);
    if (label_)
        label_->setText(std::move(value));
    else
        textField_->setText(std::move(value));
}

} // namespace orvane
