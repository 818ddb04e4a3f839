// The root of the display list drawn on screen: its size in points (the design size), the clear
// colour, the frame events of everything on it, and hit tests that fall back to the stage itself
// inside its area.
#pragma once

#include "runtime/display/DisplayObjectContainer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, std::uint32_t color = 0);

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void setStageSize(double width, double height);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }

    // Sends the frame event to every object on the stage that listens to it, parents first. An
    // object taken off the stage by an earlier listener of the same frame gets no event.
    void advanceTime(double passedTime);

    DisplayObject* hitTest(const Point& local) override;

protected:
    bool isStage() const override { return true; }

private:
    double width_;
    double height_;
    std::uint32_t color_;
    std::vector<std::shared_ptr<DisplayObject>> frameTargets_;
};

} // namespace rt
