// Test double of the crash-report extension: a pending report set by the test, calls that can be
// made to fail, and a record of every call.
#pragma once

#include "runtime/native/CrashReporter.h"

#include <set>
#include <string>
#include <vector>

namespace rt {

class ScriptedCrashReporter : public CrashReporter {
public:
    explicit ScriptedCrashReporter(bool supported = true) : supported_(supported) {}

    bool isSupported() override;
    std::optional<Report> pendingReport() override;
    void purgePendingReport() override;
    void installHandler() override;

    void setPending(std::optional<Report> report) { pending_ = std::move(report); }
    // The named call ("pendingReport", "purgePendingReport", "installHandler") throws from now on.
    void failOn(std::string call) { failing_.insert(std::move(call)); }

    const std::vector<std::string>& calls() const { return calls_; }
    bool installed() const { return installed_; }

private:
    void record(const char* call);

    bool supported_;
    bool installed_ = false;
    std::optional<Report> pending_;
    std::set<std::string, std::less<>> failing_;
    std::vector<std::string> calls_;
};

} // namespace rt
