// Developer aids: an identity text for an object, the current call stack, a watch that tells when
// an object has been released, and outlines of display objects drawn over the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
}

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

    // The layer of the stage the outlines are drawn on: its last child, untouchable, raised again
    // at each drawing.
    static constexpr const char* OVERLAY_NAME = "DebugUtils.overlay";
    // Outlines the target, up to `parents` of its ancestors and `children` levels of its
    // descendants on the stage's overlay, in stage coordinates: 1-pixel rectangles (a side on the
    // parent's own side one pixel inside), in the colour for the target, darker for ancestors and
    // lighter for descendants the farther they are; a 10-pixel right triangle at an origin that is not
    // the bounds' top-left corner, and a circle of radius 2 at a pivot that is not zero. Nothing
    // when the target is not on a stage. `clear` first removes the outlines drawn before.
    static void drawBounds(rt::DisplayObject& target, unsigned parents = 0, unsigned children = 0,
                           std::uint32_t color = 0xFF0000, bool clear = true);
};

} // namespace orvane
