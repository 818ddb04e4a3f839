// The screen that shows the run's log to a person, toggled by the shell's developer keys. The
// foundation only declares it; the UI toolkit installs the real one with setShared. The default
// shows nothing (headless runs).
#pragma once

#include <memory>

namespace orvane {

class LogScreen {
public:
    virtual ~LogScreen() = default;

    virtual void open() {}
    virtual void close() {}
    virtual bool isOpen() const { return false; }
    void toggle() { isOpen() ? close() : open(); }

    // The installed screen; the one that shows nothing until another is set. Null restores it.
    static LogScreen& shared();
    static void setShared(std::shared_ptr<LogScreen> screen);
};

} // namespace orvane
