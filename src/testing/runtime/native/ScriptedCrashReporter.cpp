#include "testing/runtime/native/ScriptedCrashReporter.h"

#include <stdexcept>

namespace rt {

void ScriptedCrashReporter::record(const char* call) {
    calls_.emplace_back(call);
    if (failing_.count(std::string_view(call)))
        throw std::runtime_error(std::string(call) + ": scripted failure");
}

bool ScriptedCrashReporter::isSupported() {
    record("isSupported");
    return supported_;
}

std::optional<CrashReporter::Report> ScriptedCrashReporter::pendingReport() {
    record("pendingReport");
    return pending_;
}

void ScriptedCrashReporter::purgePendingReport() {
    record("purgePendingReport");
    pending_.reset();
}

void ScriptedCrashReporter::installHandler() {
    record("installHandler");
    installed_ = true;
}

} // namespace rt
