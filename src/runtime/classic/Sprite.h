// A classic container with a vector drawing of its own under its children, an optional hit area,
// and the hand cursor over it when it acts as a button.
#pragma once

#include "runtime/classic/DisplayObjectContainer.h"
#include "runtime/classic/Graphics.h"

#include <memory>

namespace rt::classic {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() : graphics_([this] { invalidate(); }) {}

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool on) { buttonMode_ = on; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool on) { useHandCursor_ = on; }
    // The object whose drawing decides where the sprite is hit, instead of its own.
    const std::shared_ptr<DisplayObject>& hitArea() const { return hitArea_; }
    void setHitArea(std::shared_ptr<DisplayObject> area) { hitArea_ = std::move(area); }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    DisplayObject* hitTest(const Point& parentPoint) override;

protected:
    void draw(cairo_t* cr) const override;
    bool hitsContent(double x, double y) const override { return graphics_.hits(x, y); }

private:
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    std::shared_ptr<DisplayObject> hitArea_;
};

} // namespace rt::classic
