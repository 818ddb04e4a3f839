// The crash-report extension: the report a crash of an earlier run left, its removal, and the
// handler that writes the next one. This base is the "not available" extension.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rt {

class CrashReporter {
public:
    struct Report {
        std::string name;
        std::string reason;
        std::string report;
        bool operator==(const Report&) const = default;
    };

    CrashReporter() = default;
    virtual ~CrashReporter() = default;
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    virtual bool isSupported() { return false; }
    // The pending report, left in place; nothing when there is none.
    virtual std::optional<Report> pendingReport() { return std::nullopt; }
    virtual void purgePendingReport() {}
    // From now on a crash of this process leaves a report for the next run.
    virtual void installHandler() {}

    // The extension of this process: this base unless the app set one.
    static std::shared_ptr<CrashReporter> shared();
    static void setShared(std::shared_ptr<CrashReporter> reporter);
};

} // namespace rt
