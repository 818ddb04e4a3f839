// Developer aids: an identity text for an object, the current call stack, and a watch that tells
// when an object has been released. The outlines of display objects come with the vector overlay.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class DebugUtils {
public:
    DebugUtils() = delete;

    // A short text naming the object while it lives (its address); for log lines only.
    static std::string getMemoryHash(const void* o);
    // The call stack at the call, one frame a line, without the header and this function's own frame.
    static std::string getStackTrace();
    // Watches the object through a weak reference: checks at once and then every `interval` ms; once
    // it is gone, logs "object released" at debug level and calls the callback. There is no collector
    // to force here: releasing the last owner frees the object at once, so the flag changes nothing.
    static void scoutDeallocation(std::weak_ptr<const void> o, std::function<void()> callback = nullptr,
                                  bool forceGarbageCollection = false, double interval = 500);
};

} // namespace orvane
