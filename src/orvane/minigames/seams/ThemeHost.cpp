/*
 * Runs the installed hook once per call; a call made before setAppModifierHook only logs a warning
 * and is not replayed later.
 */
#include "orvane/minigames/seams/ThemeHost.h"

#include "orvane/log/Log.h"

namespace orvane {

void ThemeHost::addAppModifier() {
    static Log& log = Log::use(LogClass("orvane.minigames.seams.ThemeHost"));
    if (!appModifierHook_) {
        log.warn("addAppModifier: no theme library to add it");
        return;
    }
    appModifierHook_();
}

} // namespace orvane
