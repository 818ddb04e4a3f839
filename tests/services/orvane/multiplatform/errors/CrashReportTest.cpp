// The desktop crash reporter end to end: a program crashes with it installed, the next run reads
// the report once.
#include "services/ServicesTesting.h"

#include "common/TempDir.h"
#include "orvane/multiplatform/errors/ErrorAPIMobile.h"
#include "runtime/native/DesktopCrashReporter.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

namespace {

using namespace orvane;

// Reads and removes the report like the real one, but leaves this test process's handlers alone.
class ReadingReporter : public rt::DesktopCrashReporter {
public:
    using DesktopCrashReporter::DesktopCrashReporter;
    void installHandler() override {}
};

// How the probe ended: the signal that killed it, or -1.
int runProbe(const std::string& folder, const char* mode) {
    std::string program = CRASH_PROBE;
    std::vector<char*> argv{program.data(), const_cast<char*>(folder.c_str()), const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

using CrashReportTest = services_testing::ServicesTest;

TEST_F(CrashReportTest, ACrashLeavesAReportThatTheNextRunReadsOnce) {
    struct Case {
        const char* mode;
        int signal;
        std::string head; // name and the start of the reason
    };
    const Case cases[] = {
        {"terminate", SIGABRT, "std::terminate\nterminate called without an active exception\n"},
        {"throw", SIGABRT, "std::runtime_error\nprobe failure\n"},
        {"segv", SIGSEGV, "SIGSEGV\nSegmentation fault\n"},
        {"fault", SIGSEGV, "SIGSEGV\nSegmentation fault at 0x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        testing_support::TempDir dir;
        ASSERT_EQ(runProbe(dir.path().string(), c.mode), c.signal);

        auto reporter = std::make_shared<ReadingReporter>(rt::AppStorage(dir.path()));
        ErrorAPIMobile errors(reporter);
        const auto text = errors.getPendingException();
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->substr(0, c.head.size()), c.head);
        EXPECT_NE(text->find("process "), std::string::npos);

        EXPECT_EQ(errors.getPendingException(), std::nullopt);
        EXPECT_EQ(ErrorAPIMobile(std::make_shared<ReadingReporter>(rt::AppStorage(dir.path()))).getPendingException(),
                  std::nullopt)
            << "the report is gone for the run after too";
    }
}

} // namespace
