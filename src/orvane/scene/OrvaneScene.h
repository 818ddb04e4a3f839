// The game's display: the runtime's scene plus the wheel, which the window reports on the native
// stage and which is delivered here to the object under the pointer, bubbling up to the stage.
#pragma once

#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Scene.h"

#include <memory>
#include <optional>

namespace orvane {

class OrvaneScene : public rt::Scene {
public:
    // The native stage is held weakly; the wheel is followed only where there is a mouse pointer.
    OrvaneScene(std::shared_ptr<rt::Renderer> renderer, RootFactory rootFactory,
                const std::shared_ptr<rt::EventDispatcher>& nativeStage,
                std::optional<rt::Rectangle> viewPort = std::nullopt, bool mousePointer = true);
    ~OrvaneScene() override;

    // The current scene when it is an OrvaneScene, else null.
    static OrvaneScene* current();
    // Null once gone.
    std::shared_ptr<rt::EventDispatcher> nativeStage() const { return nativeStage_.lock(); }

    // The scene's own disposal, then the wheel subscription is dropped.
    void dispose();

private:
    void onWheel(rt::Event& e);

    std::weak_ptr<rt::EventDispatcher> nativeStage_;
    rt::ListenerId wheelId_ = 0;
};

} // namespace orvane
