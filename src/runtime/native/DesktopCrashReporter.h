// The desktop crash reporter: a terminate handler and fatal-signal handlers write the crash as the
// pending report, a file in app storage, which the next run reads and removes.
#pragma once

#include "runtime/native/CrashReporter.h"
#include "runtime/store/AppStorage.h"

#include <string>
#include <string_view>

namespace rt {

class DesktopCrashReporter : public CrashReporter {
public:
    static constexpr const char* REPORT_FILE = "crash/pending.txt";

    explicit DesktopCrashReporter(AppStorage storage, std::string file = REPORT_FILE);

    bool isSupported() override { return true; }
    // Throws StorageError when the file exists but cannot be read.
    std::optional<Report> pendingReport() override;
    void purgePendingReport() override;
    // Process-wide: the handlers of the last reporter installed write to its file. Only the first
    // crash of a process is written.
    void installHandler() override;

    // The file's text: the name and the reason on a line each (their line breaks made spaces),
    // then the report.
    static std::string format(const Report& report);
    static Report parse(std::string_view text);

private:
    AppStorage storage_;
    std::string file_;
};

} // namespace rt
