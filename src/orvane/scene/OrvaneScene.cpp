/*
 * Carries wheel turns from the native stage into the display tree: the constructor subscribes,
 * each event is hit-tested from the root and dispatched on the object found, and disposal
 * unsubscribes.
 */
#include "orvane/scene/OrvaneScene.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/NativeMouseEvent.h"

namespace orvane {

OrvaneScene::OrvaneScene(std::shared_ptr<rt::Renderer> renderer, RootFactory rootFactory,
                         const std::shared_ptr<rt::EventDispatcher>& nativeStage, std::optional<rt::Rectangle> viewPort,
                         bool mousePointer)
    : rt::Scene(std::move(renderer), std::move(rootFactory), viewPort), nativeStage_(nativeStage) {
    if (mousePointer && nativeStage)
        wheelId_ =
            nativeStage->addEventListener(rt::NativeMouseEvent::MOUSE_WHEEL, [this](rt::Event& e) { onWheel(e); });
}

OrvaneScene::~OrvaneScene() {
    dispose();
}

OrvaneScene* OrvaneScene::current() {
    return dynamic_cast<OrvaneScene*>(rt::Scene::current());
}

void OrvaneScene::dispose() {
    rt::Scene::dispose();
    if (auto native = nativeStage_.lock(); native && wheelId_)
        native->removeEventListener(wheelId_);
    // Clearing the id and the weak pointer leaves this part nothing to do on a second call, as
    // when the destructor runs after an explicit dispose().
    wheelId_ = 0;
    nativeStage_.reset();
}

void OrvaneScene::onWheel(rt::Event& e) {
    const auto* native = dynamic_cast<const rt::NativeMouseEvent*>(&e);
    if (!native || !isStarted() || !root())
        return;
    makeCurrent();
    // Native positions are window pixels: through the viewport to the stage, then into the root.
    const std::shared_ptr<rt::DisplayObject> root = this->root();
    const rt::Point local = root->globalToLocal(windowToStage(native->stageX(), native->stageY()));
    rt::DisplayObject* hit = root->hitTest(local);
    if (!hit)
        return;
    // Holds a shared reference so that a listener which takes the object out of the tree cannot
    // destroy it during the dispatch. An object without a shared owner gives null here instead of
    // throwing.
    const auto keep = hit->weak_from_this().lock();
    rt::NativeMouseEvent data = *native;
    rt::Event wheel(rt::NativeMouseEvent::MOUSE_WHEEL, native->bubbles(), std::move(data));
    hit->dispatchEvent(wheel);
}

} // namespace orvane
