/*
 * Creates the null renderer and the event stage once, so every call hands out the same shared
 * pair.
 */
#include "orvane/minigames/seams/NullDisplaySurface.h"

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/NullRenderer.h"

namespace orvane {

NullDisplaySurface::NullDisplaySurface()
    : renderer_(std::make_shared<rt::NullRenderer>()), nativeStage_(std::make_shared<rt::EventDispatcher>()) {}

NullDisplaySurface::~NullDisplaySurface() = default;

std::shared_ptr<rt::Renderer> NullDisplaySurface::renderer() {
    // Converting to the base pointer needs the complete NullRenderer type, which the header only
    // forward-declares.
    return renderer_;
}

} // namespace orvane
