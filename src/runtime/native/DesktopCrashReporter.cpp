#include "runtime/native/DesktopCrashReporter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

// Everything a fatal-signal handler needs, made before any crash: it may only use
// async-signal-safe calls, so no allocation, no formatting library, no locks.
constexpr std::size_t PATH_CAPACITY = 4096;
struct Target {
    char path[PATH_CAPACITY];
    char temp[PATH_CAPACITY];
    char folder[PATH_CAPACITY];
};
Target target;
std::atomic<bool> targetReady{false};
// One report per process: a terminate handler's abort must not replace its own report.
std::atomic<bool> claimed{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t ALT_STACK_SIZE = 65536;
alignas(16) char altStack[ALT_STACK_SIZE];

// A fixed buffer that text is appended to, cut at its capacity.
struct Text {
    char data[2048];
    std::size_t size = 0;

    void add(const char* s) {
        while (*s && size < sizeof data)
            data[size++] = *s++;
    }
    void add(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n && size < sizeof data; ++i)
            data[size++] = s[i];
    }
    void addNumber(unsigned long long value, unsigned base) {
        char digits[24];
        std::size_t n = 0;
        do {
            digits[n++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value && n < sizeof digits);
        if (base == 16)
            add("0x");
        while (n)
            add(&digits[--n], 1);
    }
    void addSigned(long long value) {
        if (value < 0)
            add("-");
        addNumber(value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value),
                  10);
    }
};

bool writeAll(int fd, const char* p, std::size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Written beside the report and renamed over it, so a crash while writing leaves no half report.
// Async-signal-safe.
void writeReport(const char* bytes, std::size_t size) {
    if (!targetReady.load())
        return;
    const int saved = errno;
    const int fd = ::open(target.temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool ok = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
        ::close(fd);
        if (ok && ::rename(target.temp, target.path) == 0) {
            const int dir = ::open(target.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        } else {
            ::unlink(target.temp);
        }
    }
    errno = saved;
}

struct SignalName {
    int number;
    const char* name;
    const char* reason;
};
constexpr SignalName SIGNAL_NAMES[] = {
    {SIGSEGV, "SIGSEGV", "Segmentation fault"},
    {SIGBUS, "SIGBUS", "Bus error"},
    {SIGFPE, "SIGFPE", "Arithmetic exception"},
    {SIGILL, "SIGILL", "Illegal instruction"},
    {SIGABRT, "SIGABRT", "Aborted"},
};

void onSignal(int number, siginfo_t* info, void*) {
    if (!claimed.exchange(true)) {
        const SignalName* known = nullptr;
        for (const auto& entry : SIGNAL_NAMES)
            if (entry.number == number)
                known = &entry;
        Text text;
        text.add(known ? known->name : "signal");
        text.add("\n");
        text.add(known ? known->reason : "Fatal signal");
        // Only a fault the kernel raised has an address; a signal sent by a process has none.
        if (info && info->si_code > 0) {
            text.add(" at ");
            text.addNumber(reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
        }
        text.add("\nFatal signal ");
        text.addNumber(static_cast<unsigned>(number), 10);
        if (info) {
            text.add(", code ");
            text.addSigned(info->si_code);
        }
        text.add(", process ");
        text.addNumber(static_cast<unsigned long long>(::getpid()), 10);
        writeReport(text.data, text.size);
    }
    // SA_RESETHAND gave the signal back its default action: raised again, it ends the process
    // once this handler returns.
    ::raise(number);
}

std::string demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : name;
    std::free(readable);
    return out;
}

std::string backtraceText() {
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    char** symbols = ::backtrace_symbols(frames, count);
    std::string out;
    if (!symbols)
        return out;
    for (int i = 0; i < count; ++i) {
        out += symbols[i];
        out += '\n';
    }
    std::free(symbols);
    return out;
}

[[noreturn]] void onTerminate() {
    if (!claimed.exchange(true)) {
        try {
            CrashReporter::Report report;
            if (std::type_info* type = abi::__cxa_current_exception_type()) {
                report.name = demangled(type->name());
                try {
                    std::rethrow_exception(std::current_exception());
                } catch (const std::exception& error) {
                    report.reason = error.what();
                } catch (...) {
                    report.reason = "Uncaught exception";
                }
            } else {
                report.name = "std::terminate";
                report.reason = "terminate called without an active exception";
            }
            report.report = "Terminated in process " + std::to_string(::getpid()) + "\n" + backtraceText();
            const std::string text = DesktopCrashReporter::format(report);
            writeReport(text.data(), text.size());
        } catch (...) {
            static constexpr char fallback[] = "std::terminate\nterminate called\n";
            writeReport(fallback, sizeof fallback - 1);
        }
    }
    std::abort();
}

void copyPath(char (&into)[PATH_CAPACITY], const std::string& path) {
    if (path.size() >= PATH_CAPACITY)
        throw std::runtime_error("installHandler: the report path is too long");
    std::memcpy(into, path.c_str(), path.size() + 1);
}

// Owner-only folders, like the rest of app storage.
void makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !fs::exists(at); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error("installHandler: cannot make the folder " + it->string() + ": " +
                                     std::strerror(errno));
        ::chmod(it->c_str(), 0700);
    }
}

} // namespace

DesktopCrashReporter::DesktopCrashReporter(AppStorage storage, std::string file)
    : storage_(std::move(storage)), file_(std::move(file)) {
    AppStorage::checkName(file_);
}

std::optional<CrashReporter::Report> DesktopCrashReporter::pendingReport() {
    const std::optional<std::string> text = storage_.read(file_);
    if (!text)
        return std::nullopt;
    return parse(*text);
}

void DesktopCrashReporter::purgePendingReport() {
    storage_.remove(file_);
}

void DesktopCrashReporter::installHandler() {
    const fs::path path = storage_.pathOf(file_);
    makeFolders(path.parent_path());

    targetReady = false;
    copyPath(target.path, path.string());
    copyPath(target.temp, path.string() + ".crash-tmp");
    copyPath(target.folder, path.parent_path().string());
    targetReady = true;

    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own{};
        own.ss_sp = altStack;
        own.ss_size = ALT_STACK_SIZE;
        ::sigaltstack(&own, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int number : FATAL_SIGNALS)
        ::sigaction(number, &action, nullptr);
    std::set_terminate(onTerminate);
}

std::string DesktopCrashReporter::format(const Report& report) {
    auto oneLine = [](std::string text) {
        for (char& ch : text)
            if (ch == '\n' || ch == '\r')
                ch = ' ';
        return text;
    };
    return oneLine(report.name) + "\n" + oneLine(report.reason) + "\n" + report.report;
}

CrashReporter::Report DesktopCrashReporter::parse(std::string_view text) {
    Report report;
    const std::size_t first = text.find('\n');
    report.name = std::string(text.substr(0, first));
    if (first == std::string_view::npos)
        return report;
    const std::size_t second = text.find('\n', first + 1);
    report.reason = std::string(
        text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    if (second != std::string_view::npos)
        report.report = std::string(text.substr(second + 1));
    return report;
}

} // namespace rt
