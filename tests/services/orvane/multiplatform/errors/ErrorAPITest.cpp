/*
 * Checks how a pending crash report is handed out, using a scripted reporter that records the
 * calls made to it. The service asks for support, fetches the report, purges it and then installs
 * the handler, and the report's three parts come back joined by line breaks. A failing step ends
 * that sequence, but text already built is still returned.
 */
#include "services/ServicesTesting.h"

#include "orvane/multiplatform/errors/ErrorAPIMobile.h"
#include "testing/runtime/native/ScriptedCrashReporter.h"

#include <memory>

namespace {

using namespace orvane;
using Calls = std::vector<std::string>;
using Report = rt::CrashReporter::Report;

using ErrorAPITest = services_testing::ServicesTest;

TEST_F(ErrorAPITest, BaseHasNoReport) {
    EXPECT_EQ(ErrorAPI().getPendingException(), std::nullopt);
}

TEST_F(ErrorAPITest, PendingReportIsHandedOutOnceThenPurged) {
    auto reporter = std::make_shared<rt::ScriptedCrashReporter>();
    reporter->setPending(Report{"SIGSEGV", "Segmentation fault at 0x0", "Fatal signal 11"});
    ErrorAPIMobile errors(reporter);

    EXPECT_EQ(errors.getPendingException(), "SIGSEGV\nSegmentation fault at 0x0\nFatal signal 11");
    EXPECT_EQ(errors.getPendingException(), std::nullopt);

    // The second round finds nothing pending, so it skips the purge but installs the handler
    // again.
    EXPECT_EQ(reporter->calls(), (Calls{"isSupported", "pendingReport", "purgePendingReport", "installHandler",
                                        "isSupported", "pendingReport", "installHandler"}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ErrorAPITest, MissingOrFailingExtensionGivesWhatWasMadeAndLogsTheFailure) {
    // A null failingCall means that no step fails. The calls list ends with the failing call
    // itself, since the reporter records it before it fails.
    struct Case {
        const char* what;
        bool supported;
        const char* failingCall;
        std::optional<std::string> text;
        Calls calls;
    };
    const Case cases[] = {
        {"not supported", false, nullptr, std::nullopt, {"isSupported"}},
        {"fetch fails", true, "pendingReport", std::nullopt, {"isSupported", "pendingReport"}},
        {"purge fails",
         true,
         "purgePendingReport",
         "name\nreason\nreport",
         {"isSupported", "pendingReport", "purgePendingReport"}},
        {"handler fails",
         true,
         "installHandler",
         "name\nreason\nreport",
         {"isSupported", "pendingReport", "purgePendingReport", "installHandler"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Log lines gather across the loop, so they are cleared for each case to make the count
        // below its own.
        lines.clear();
        auto reporter = std::make_shared<rt::ScriptedCrashReporter>(c.supported);
        reporter->setPending(Report{"name", "reason", "report"});
        if (c.failingCall)
            reporter->failOn(c.failingCall);

        EXPECT_EQ(ErrorAPIMobile(reporter).getPendingException(), c.text);

        EXPECT_EQ(reporter->calls(), c.calls);
        // A failing step logs exactly one error, and an unsupported reporter is no error at all.
        EXPECT_EQ(errorLines({"error:", "scripted failure"}).size(), c.failingCall ? 1u : 0u);
    }
}

} // namespace
