// A classic display object that is only a vector drawing.
#pragma once

#include "runtime/classic/DisplayObject.h"
#include "runtime/classic/Graphics.h"

namespace rt::classic {

class Shape : public DisplayObject {
public:
    // Every change made through graphics() reaches invalidate() by this listener, so callers need
    // not report it themselves. The lambda holds this object's address, which ties the drawing to
    // the Shape that built it.
    Shape() : graphics_([this] { invalidate(); }) {}

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }

protected:
    void draw(cairo_t* cr) const override { graphics_.render(cr); }
    bool hitsContent(double x, double y) const override { return graphics_.hits(x, y); }

private:
    Graphics graphics_;
};

} // namespace rt::classic
