// The crash report service over the crash-report extension: hands out the report of an earlier
// run once, then removes it, and has the extension record the crashes of this run.
#pragma once

#include "orvane/multiplatform/errors/ErrorAPI.h"
#include "runtime/native/CrashReporter.h"

#include <memory>

namespace orvane {

class ErrorAPIMobile : public ErrorAPI {
public:
    explicit ErrorAPIMobile(std::shared_ptr<rt::CrashReporter> reporter = rt::CrashReporter::shared())
        : reporter_(std::move(reporter)) {}

    // name + "\n" + reason + "\n" + report of the pending report, which is then purged; none when
    // there is none or the extension is missing. Failures are logged; a text made before one is
    // still returned.
    std::optional<std::string> getPendingException() override;

protected:
    Log& log() const override;

private:
    std::shared_ptr<rt::CrashReporter> reporter_;
};

} // namespace orvane
