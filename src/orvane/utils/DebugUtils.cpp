#include "orvane/utils/DebugUtils.h"

#include "orvane/log/Log.h"
#include "runtime/loop/Loop.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orvane {

namespace {
Log& logger() {
    static Log& log = Log::use(LogClass("orvane.utils.DebugUtils"));
    return log;
}

// True once the object is gone: logs and calls back.
bool released(const std::weak_ptr<const void>& o, const std::function<void()>& callback) {
    if (!o.expired())
        return false;
    logger().debug("object released");
    if (callback)
        callback();
    return true;
}
} // namespace

std::string DebugUtils::getMemoryHash(const void* o) {
    char text[2 + 2 * sizeof(void*) + 1];
    std::snprintf(text, sizeof text, "@%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(o)));
    return text;
}

std::string DebugUtils::getStackTrace() {
    void* frames[64];
    const int n = backtrace(frames, 64);
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, n), &std::free);
    std::string out = "Error\n"; // the header line the frames follow
    for (int i = 0; i < n; ++i) {
        out += "\tat ";
        out += names ? names.get()[i] : "?";
        out += '\n';
    }
    // Drop the header and this function's own frame.
    std::size_t cut = 0;
    for (int line = 0; line < 2 && cut != std::string::npos; ++line) {
        cut = out.find('\n', cut);
        if (cut != std::string::npos)
            ++cut;
    }
    return cut == std::string::npos ? std::string() : out.substr(cut);
}

void DebugUtils::scoutDeallocation(std::weak_ptr<const void> o, std::function<void()> callback, bool, double interval) {
    if (released(o, callback))
        return;
    auto& loop = rt::Loop::current();
    auto id = std::make_shared<rt::TimerId>(0);
    *id = loop.setInterval(interval, [&loop, id, o = std::move(o), callback = std::move(callback)] {
        if (released(o, callback))
            loop.clearTimer(*id);
    });
}

} // namespace orvane
