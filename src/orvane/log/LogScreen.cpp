/*
 * Keeps the shared log screen in a function-local static, made on first use.
 */
#include "orvane/log/LogScreen.h"

namespace orvane {

namespace {
std::shared_ptr<LogScreen>& installed() {
    static std::shared_ptr<LogScreen> screen = std::make_shared<LogScreen>();
    return screen;
}
} // namespace

LogScreen& LogScreen::shared() {
    return *installed();
}

// The old screen may be destroyed here, ending references from shared().
void LogScreen::setShared(std::shared_ptr<LogScreen> screen) {
    installed() = screen ? std::move(screen) : std::make_shared<LogScreen>();
}

} // namespace orvane
