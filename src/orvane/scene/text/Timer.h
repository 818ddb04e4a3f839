// A count-down or count-up written into a text field through a time pattern, advanced on the frames
// of that field by the loop's millisecond clock, with a final text and a completion signal.
#pragma once

#include "orvane/scene/display/FrameListener.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class TextField;
}

namespace orvane {

class Text;

class Timer {
public:
    explicit Timer(std::shared_ptr<rt::TextField> textField, std::optional<std::string> finalText = std::nullopt,
                   std::string_view format = "{H}:{m}:{s}");
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Counts from ms towards finalMs (down when ms is larger), showing the value at once.
    void setTime(double ms, double finalMs = 0);
    double ms() const { return time_; }
    bool paused() const { return paused_; }
    void pause() { paused_ = true; }
    void unpause() { paused_ = false; }

    // The final text at the final value (when one is set), else the formatted time.
    virtual std::string getTimeString(double t) const;
    // Drops the signals' listeners and the frame listener; the text field is left as it is.
    void dispose();

    rt::Signal<> signalComplete;
    rt::Signal<> signalUpdate;
    std::optional<std::string> finalText;
    TimeUtils::Formatter formatter;

private:
    void step();
    void write();

    std::shared_ptr<rt::TextField> textField_;
    // The field as a label, whose own text rules then apply; null for a plain field.
    Text* label_ = nullptr;
    FrameListener frameListener_;
    bool paused_ = false;
    double time_ = 0;
    double finalTime_ = 0;
    double timestamp_ = 0;
    int sign_ = 0;
};

} // namespace orvane
