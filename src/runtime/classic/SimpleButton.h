// A classic button of four drawings: up, over (pointer above it), down (pressed) and the hit area
// (never drawn). It shows the hand cursor and takes pointer input as one object.
#pragma once

#include "runtime/classic/DisplayObject.h"

#include <memory>

namespace rt::classic {

class SimpleButton : public DisplayObject {
public:
    enum class State { up, over, down };

    SimpleButton(std::shared_ptr<DisplayObject> up = nullptr, std::shared_ptr<DisplayObject> over = nullptr,
                 std::shared_ptr<DisplayObject> down = nullptr, std::shared_ptr<DisplayObject> hit = nullptr);

    void setUpState(std::shared_ptr<DisplayObject> o);
    void setOverState(std::shared_ptr<DisplayObject> o);
    void setDownState(std::shared_ptr<DisplayObject> o);
    void setHitTestState(std::shared_ptr<DisplayObject> o);
    const std::shared_ptr<DisplayObject>& upState() const { return up_; }
    const std::shared_ptr<DisplayObject>& overState() const { return over_; }
    const std::shared_ptr<DisplayObject>& downState() const { return down_; }
    const std::shared_ptr<DisplayObject>& hitTestState() const { return hit_; }

    State state() const { return state_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool on) { useHandCursor_ = on; }

    Rectangle contentBounds() const override;
    DisplayObject* hitTest(const Point& parentPoint) override;
    // The pointer's progress, from the stage: over or out, pressed or released over the button.
    void setState(State state);

protected:
    void draw(cairo_t* cr) const override;
    bool hitsContent(double x, double y) const override;

private:
    const DisplayObject* shown() const;

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    State state_ = State::up;
    bool enabled_ = true;
    bool useHandCursor_ = true;
};

} // namespace rt::classic
