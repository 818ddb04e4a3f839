// Shared set-up of the classic dialogs' tests: a manual-clock loop and a classic stage whose screen
// gives a chosen density ratio, and clicks and touches at an object's centre.
#pragma once

#include "common/ManualLoop.h"
#include "orvane/display/UIContainer.h"
#include "runtime/classic/DisplayObject.h"
#include "runtime/classic/Stage.h"

#include <gtest/gtest.h>

#include <memory>

namespace ui_test {

class ClassicDialogTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<rt::classic::Stage> stage;

    ~ClassicDialogTest() override { orvane::UIContainer::resetForTesting(); }

    // A phone of 1080 × 2340 pixels at 420 DPI on the app runtime: ratio min(4.375, 2.34).
    void phone() { screen(1080, 2340, 420, "Desktop"); }
    // A runtime that is no app runtime: design sizes whatever the screen.
    void designSizes(int width = 1080, int height = 1920) { screen(width, height, 420, "PlugIn"); }

    void screen(int width, int height, double dpi, const char* playerType) {
        stage = std::make_shared<rt::classic::Stage>(width, height);
        stage->setDpi(dpi);
        stage->setScreenResolution(width, height);
        orvane::UIContainer::resetForTesting();
        orvane::UIContainer::computeRatio(*stage, playerType);
    }

    static rt::Point centreOf(const rt::classic::DisplayObject& object) {
        const rt::Rectangle b = object.getBounds();
        return object.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    }
    void click(const rt::classic::DisplayObject& object) {
        const rt::Point p = centreOf(object);
        stage->mouseDown(p.x, p.y);
        stage->mouseUp(p.x, p.y);
    }
    // A finger's tap: no click comes with it.
    void tap(const rt::classic::DisplayObject& object, int finger = 1) {
        const rt::Point p = centreOf(object);
        stage->touchBegin(finger, p.x, p.y);
        stage->touchEnd(finger, p.x, p.y);
    }
    void seconds(double s) { loop.advance(s * 1000); }
};

} // namespace ui_test
