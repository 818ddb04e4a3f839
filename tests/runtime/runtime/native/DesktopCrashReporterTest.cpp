/*
 * Checks how a crash report is turned into text and back, and how a pending one is kept in
 * storage. The text holds the name on the first line, the reason on the second and the trace in
 * all that follows, so line breaks in the first two are replaced. Reading leaves the report in
 * place until it is purged.
 */
#include "runtime/native/DesktopCrashReporter.h"
#include "common/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Report = rt::CrashReporter::Report;

TEST(DesktopCrashReporterTest, FormatKeepsNameAndReasonOnOneLineEach) {
    struct Case {
        Report written;
        Report read;
    };
    // Each line break character becomes one space, so "two\r\nlines" comes back with two spaces.
    // The third field comes last and keeps its line breaks.
    const Case cases[] = {
        {{"SIGSEGV", "Segmentation fault", "frame 1\nframe 2\n"},
         {"SIGSEGV", "Segmentation fault", "frame 1\nframe 2\n"}},
        {{"bad\nname", "two\r\nlines", "r"}, {"bad name", "two  lines", "r"}},
        {{"", "", ""}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.name);
        EXPECT_EQ(rt::DesktopCrashReporter::parse(rt::DesktopCrashReporter::format(c.written)), c.read);
    }
    // Files cut short read as far as they go.
    EXPECT_EQ(rt::DesktopCrashReporter::parse("name only"), (Report{"name only", "", ""}));
    EXPECT_EQ(rt::DesktopCrashReporter::parse("name\nreason"), (Report{"name", "reason", ""}));
}

TEST(DesktopCrashReporterTest, PendingReportIsReadUntilPurged) {
    testing_support::TempDir dir;
    rt::AppStorage storage(dir.path());
    rt::DesktopCrashReporter reporter(storage);
    EXPECT_EQ(reporter.pendingReport(), std::nullopt);

    storage.write(rt::DesktopCrashReporter::REPORT_FILE, "std::terminate\nwhy\ntrace");
    ASSERT_TRUE(reporter.pendingReport().has_value());
    EXPECT_EQ(*reporter.pendingReport(), (Report{"std::terminate", "why", "trace"})) << "reading keeps it";

    reporter.purgePendingReport();
    EXPECT_EQ(reporter.pendingReport(), std::nullopt);
    // Purging with nothing pending is allowed.
    EXPECT_NO_THROW(reporter.purgePendingReport());
}

TEST(DesktopCrashReporterTest, UnreadableReportThrows) {
    testing_support::TempDir dir;
    // A directory under the report's name exists but cannot be read as a file, which must be told
    // apart from having no report.
    std::filesystem::create_directories(dir.path() / rt::DesktopCrashReporter::REPORT_FILE);
    rt::DesktopCrashReporter reporter{rt::AppStorage(dir.path())};
    EXPECT_THROW(reporter.pendingReport(), rt::StorageError);
}

} // namespace
