/*
 * Holds a current renderer per thread by weak reference; current() returns null once its owners
 * are gone.
 */
#include "runtime/display/Renderer.h"

namespace rt {

namespace {
thread_local std::weak_ptr<Renderer> currentRenderer;
}

std::shared_ptr<Renderer> Renderer::current() {
    return currentRenderer.lock();
}
void Renderer::setCurrent(const std::shared_ptr<Renderer>& renderer) {
    currentRenderer = renderer;
}

} // namespace rt
