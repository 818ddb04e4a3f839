// Shared set-up of the toolkit's headless tests: a manual-clock loop, the game's display on the
// recording renderer with a native stage and a root, started, and synthetic touches, frames and
// native pointer events.
#pragma once

#include "common/ManualLoop.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchPhase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ui_test {

class DisplayTest : public ::testing::Test {
protected:
    static constexpr double kFrameMs = 1000.0 / 60;

    testing_support::ManualLoop loop;
    std::shared_ptr<rt::EventDispatcher> nativeStage = std::make_shared<rt::EventDispatcher>();
    std::shared_ptr<rt::NullRenderer> renderer = std::make_shared<rt::NullRenderer>();
    orvane::OrvaneScene scene{renderer, [] { return std::make_shared<rt::DisplayObjectContainer>(); }, nativeStage};
    rt::Stage& stage = *scene.stage();

    DisplayTest() { scene.start(); }

    rt::DisplayObjectContainer& root() { return static_cast<rt::DisplayObjectContainer&>(*scene.root()); }
    // A quad on the root at (x, y).
    std::shared_ptr<rt::Quad> quad(double x, double y, double w, double h) {
        auto q = root().addChild(std::make_shared<rt::Quad>(w, h));
        q->setPosition(x, y);
        return q;
    }

    // Runs n frames; queued touches are dispatched in the first.
    void frames(int n = 1) { loop.advance(n * kFrameMs + 0.001); }
    // Queues a touch change (stage coordinates) and runs the frame that dispatches it.
    void touch(rt::TouchPhase phase, double x, double y, int id = 0) {
        scene.touchProcessor().enqueue(id, phase, x, y);
        frames();
    }
    // Disposes the list halfway through a scroll to y and drops it; the weak pointer shows whether
    // anything (such as the scroll's tween) still holds it.
    template <class List> std::weak_ptr<List> disposeMidScroll(std::shared_ptr<List>& list, double y) {
        std::weak_ptr<List> weak = list;
        list->scrollTo(0, y, 2);
        frames(3);
        list->dispose();
        root().removeChild(list.get());
        list.reset();
        frames(3);
        return weak;
    }
    void native(const std::string& type, double x, double y, double delta = 0) {
        rt::NativeMouseEvent e(type, x, y, delta);
        nativeStage->dispatchEvent(e);
    }
};

} // namespace ui_test
