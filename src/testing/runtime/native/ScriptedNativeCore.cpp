/*
 * Counts each set-up before the scripted failure, so failed attempts count too.
 */
#include "testing/runtime/native/ScriptedNativeCore.h"

#include <stdexcept>

namespace rt {

void ScriptedNativeCore::initialize() {
    ++initializations_;
    if (failing_)
        throw std::runtime_error("initialize: scripted failure");
}

} // namespace rt
