// Crashes on purpose with the desktop crash reporter installed, so that a test can read the
// report it leaves. Usage: crash_probe STORAGE_FOLDER terminate|throw|segv|fault
#include "runtime/native/DesktopCrashReporter.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <sys/mman.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: crash_probe STORAGE_FOLDER terminate|throw|segv|fault\n", stderr);
        return 2;
    }
    rt::DesktopCrashReporter reporter{rt::AppStorage(argv[1])};
    reporter.installHandler();
    const std::string_view mode = argv[2];
    if (mode == "terminate")
        std::terminate();
    if (mode == "throw")
        throw std::runtime_error("probe failure");
    if (mode == "segv")
        std::raise(SIGSEGV);
    if (mode == "fault") {
        // A page that may not be touched: a real fault, with an address, that no sanitizer takes for its own.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED)
            *static_cast<volatile int*>(page) = 1;
    }
    std::fputs("crash_probe: unknown mode\n", stderr);
    return 2;
}
