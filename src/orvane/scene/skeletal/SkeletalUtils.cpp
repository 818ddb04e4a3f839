/*
 * Turns the signals of a display's animation state into a promise. Both public functions share one
 * routine and differ only in how an interruption settles the promise. Each call creates its own
 * record of what to wait for, kept alive by the two slots it registers, and removing those slots
 * ends the wait.
 */
#include "orvane/scene/skeletal/SkeletalUtils.h"

#include "runtime/skeleton/SkeletonDisplay.h"

#include <stdexcept>

namespace orvane {

namespace {

// The state of one wait, shared by the completion and interruption handlers so that both see the
// same count.
struct Watch {
    std::weak_ptr<rt::SkeletonDisplay> display;
    std::string name;
    int track = 0;
    int repeat = 0;
    int completions = 0;
    rt::SlotId completeId = 0;
    rt::SlotId interruptId = 0;

    // Compares track and name, not one particular entry, so a later play of the same animation on
    // the same track counts towards the same wait.
    bool matches(const rt::TrackEntry& entry) const {
        return entry.trackIndex() == track && entry.animation().name() == name;
    }
    void unsubscribe() {
        if (auto d = display.lock()) {
            d->state().onComplete.remove(completeId);
            d->state().onInterrupt.remove(interruptId);
        }
        // The ids are cleared because unsubscribe can be reached again, through the rejection
        // handler, after a handler has already ended the wait.
        completeId = interruptId = 0;
    }
};

} // namespace

Promise<bool> SkeletalUtils::skeletalThen(const std::shared_ptr<rt::SkeletonDisplay>& display, const std::string& name,
                                          int track, int repeat) {
    return watch(display, name, track, repeat, true);
}

Promise<bool> SkeletalUtils::skeletalAfter(const std::shared_ptr<rt::SkeletonDisplay>& display, const std::string& name,
                                           int track, int repeat) {
    return watch(display, name, track, repeat, false);
}

Promise<bool> SkeletalUtils::watch(const std::shared_ptr<rt::SkeletonDisplay>& display, const std::string& name,
                                   int track, int repeat, bool rejectOnInterrupt) {
    if (!display)
        throw std::logic_error("SkeletalUtils.watch: no display");
    Deferred<bool> deferred;
    auto watch = std::make_shared<Watch>();
    watch->display = display;
    watch->name = name;
    watch->track = track;
    watch->repeat = repeat;
    // The slots hold the watch; the watch holds the display only weakly, so nothing keeps it alive.
    watch->completeId = display->state().onComplete.add([watch, deferred](const rt::TrackEntry& entry) {
        if (!watch->matches(entry))
            return;
        // With repeat 3 the third completion resolves. With repeat 0 or -1 the first does, since 1
        // is already enough.
        if (++watch->completions >= watch->repeat) {
            // Listening ends before the promise settles, so whatever follows can play the same
            // animation again without this wait counting it.
            watch->unsubscribe();
            deferred.resolve(true);
        }
    });
    watch->interruptId =
        display->state().onInterrupt.add([watch, deferred, rejectOnInterrupt](const rt::TrackEntry& entry) {
            // With repeat 2 and no completion yet, an interruption is ignored and the wait goes
            // on; a later play can still fill the count.
            if (!watch->matches(entry) || watch->completions < watch->repeat)
                return;
            watch->unsubscribe();
            if (rejectOnInterrupt)
                deferred.reject("cancelled");
            else
                deferred.resolve(true);
        });
    Promise<bool> promise = deferred.promise();
    // A holder that cancels the promise ends the listening too.
    promise.otherwise([weak = std::weak_ptr<Watch>(watch)] {
        // The promise refers to the record weakly, so a promise kept by its holder does not keep
        // the record alive after the slots are gone.
        if (auto w = weak.lock())
            w->unsubscribe();
    });
    return promise;
}

} // namespace orvane
