// Promises over a skeletal display's completion and interruption callbacks: told when a named
// animation on a track has completed (often enough), or when it was replaced first.
#pragma once

#include "orvane/promise/Promise.h"

#include <memory>
#include <string>

namespace rt {
class SkeletonDisplay;
}

namespace orvane {

class SkeletalUtils {
public:
    SkeletalUtils() = delete;

    // Resolves with true at the repeat-th completion (the first with repeat 0 or below). Only
    // with repeat 0 or below, or once the count is reached, an interruption rejects it with
    // "cancelled". Rejecting the promise from outside stops the listening.
    static Promise<bool> skeletalThen(const std::shared_ptr<rt::SkeletonDisplay>& display, const std::string& name,
                                      int track = 0, int repeat = -1);
    // The same, but an interruption that counts resolves with true.
    static Promise<bool> skeletalAfter(const std::shared_ptr<rt::SkeletonDisplay>& display, const std::string& name,
                                       int track = 0, int repeat = -1);

private:
    static Promise<bool> watch(const std::shared_ptr<rt::SkeletonDisplay>& display, const std::string& name, int track,
                               int repeat, bool rejectOnInterrupt);
};

} // namespace orvane
