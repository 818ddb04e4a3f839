// A level document as the level runner reads it with --check-roundtrip: read, built by the
// engine, written back, read again and compared. It is built or refused as an invalid document;
// anything else the runner reports (an engine error) is a fault, and a written level that reads
// back differently is one too when FUZZ_LEVEL_ROUNDTRIP is set.
#include "levelrun/Cli.h"
#include "levelrun/ExitCodes.h"
#include "orvane/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool strictRoundTrip = std::getenv("FUZZ_LEVEL_ROUNDTRIP") != nullptr;
    static const bool quiet = [] {
        orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_FATAL + 1);
        return true;
    }();
    (void)quiet;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    std::ostringstream err;
    const int code = levelrun::Cli::run({"-", "--no-play", "--check-roundtrip"}, in, out, err);
    using levelrun::ExitCodes;
    if (code == ExitCodes::OK || code == ExitCodes::INVALID_DOCUMENT)
        return 0;
    if (code == ExitCodes::ROUND_TRIP_MISMATCH && !strictRoundTrip)
        return 0;
    std::fprintf(stderr, "level: exit code %d: %s\n", code, err.str().c_str());
    std::abort();
}
