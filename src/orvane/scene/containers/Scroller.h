// A masked window of size w × h onto a larger content container: one finger drags the content,
// which resists elastically past its bounds, springs back, and is thrown on with inertia that stops
// exactly at the bounds; fading bars show the position and can be dragged; the wheel scrolls
// vertically. Every change of position runs one hook, updateOnScroll, which lists override.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/FrameListener.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/display/Rectangle.h"
#include "runtime/tween/Ease.h"

#include <array>
#include <cstdint>
#include <memory>

namespace rt {
class Animatable;
class Quad;
class Tween;
} // namespace rt

namespace orvane {

class Scroller : public Container {
public:
    static constexpr std::uint32_t VELOCITY_MEMORY = 4;
    inline static double defaultElastic = 1;
    inline static double defaultInertia = 1;

    Scroller();
    ~Scroller() override;

    const std::shared_ptr<Container>& content() const { return content_; }
    // The last scroll animation started; it may have finished or been stopped.
    const std::shared_ptr<rt::Tween>& tween() const { return tween_; }

    std::int32_t padding() const { return paddingL; }
    void setPadding(std::int32_t value) { paddingL = paddingR = paddingT = paddingB = value; }
    double contentW() const { return content_->w(); }
    double contentH() const { return content_->h(); }
    double contentFullW() const { return contentW() + paddingL + paddingR; }
    double contentFullH() const { return contentH() + paddingT + paddingB; }

    bool visibleFilter() const { return visibleFilter_; }
    // False makes every child of the content visible at once; true acts at the next viewport update.
    void setVisibleFilter(bool value);

    // Whole pixels (fractions dropped), clamped; duration 0 places the content at once. The default
    // ease is quadratic out.
    std::shared_ptr<rt::Tween> scrollTo(double x, double y, double duration = 0, rt::EaseFn ease = nullptr);
    void stopScroll();
    std::shared_ptr<rt::Tween> scrollBy(double dx, double dy, double duration = 0, rt::EaseFn ease = nullptr);
    // Brings the content point to the viewport's centre.
    std::shared_ptr<rt::Tween> centerTo(double x, double y, double duration = 0, rt::EaseFn ease = nullptr);
    // Null, and nothing moves, for a child outside the content.
    std::shared_ptr<rt::Tween> scrollToChild(const rt::DisplayObject& child, double duration = 0,
                                             rt::EaseFn ease = nullptr);
    std::shared_ptr<rt::Tween> centerToChild(const rt::DisplayObject& child, double duration = 0,
                                             rt::EaseFn ease = nullptr);

    // Stops the scroll animation, sizes the viewport, lays out the bars and updates the viewport;
    // it does not bring the content back into its bounds.
    virtual void update();
    void setW(double value) override;
    void setH(double value) override;

    // These act on the content; every other child operation acts on the scroller itself.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child) { return content_->addChild(child); }
    std::shared_ptr<rt::DisplayObject> removeChild(const rt::DisplayObject* child, bool dispose = false);
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    // An empty part of the viewport hits the scroller itself.
    rt::DisplayObject* hitTest(const rt::Point& local) override;
    void dispose() override;

    double inBoundsX(double v) const { return inBoundsXImpl(v); }
    double inBoundsY(double v) const { return inBoundsYImpl(v); }
    // The viewport in content coordinates.
    const rt::Rectangle& viewport() const { return viewport_; }
    bool verticalBarLaidOut() const { return vbarLaidOut_; }
    bool horizontalBarLaidOut() const { return hbarLaidOut_; }
    const std::shared_ptr<rt::DisplayObject>& verticalBar() const { return vbar_; }
    const std::shared_ptr<rt::DisplayObject>& horizontalBar() const { return hbar_; }
    const TouchListener& touchListener() const { return touch_; }

    bool scrollingX = true;
    bool scrollingY = true;
    bool scrollbarsShow = true;
    std::shared_ptr<rt::Animatable> scrollbarsShowAnimation;
    std::shared_ptr<rt::Animatable> scrollbarsHideAnimation;
    std::int32_t paddingL = 0;
    std::int32_t paddingR = 0;
    std::int32_t paddingT = 0;
    std::int32_t paddingB = 0;
    double elastic = defaultElastic;
    double inertia = defaultInertia;

    // setup's table: the container's entries and this view's own fields.
    static const SetterTable<Scroller>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    virtual void onDown();
    virtual void onMove();
    virtual void onUp();
    virtual void onMouseWheel(double delta);
    virtual void inputScrollBy(double dx, double dy);
    virtual void updateOnScroll();
    virtual void clearSpeed();
    virtual void saveSpeed();
    virtual void animateElastic();
    virtual void animateInertia();
    virtual double inBoundsXImpl(double v) const;
    virtual double inBoundsYImpl(double v) const;
    virtual std::shared_ptr<rt::DisplayObject> createScrollbar();
    virtual void updateScrollbars();
    virtual void updateViewport();
    virtual void updateVisibleChildren();

    // The tap of the scroller's touch listener; the lists select through it.
    virtual void onTap() {}

    static constexpr double kBarThickness = 8;

    std::shared_ptr<Container> content_;
    std::shared_ptr<rt::DisplayObject> vbar_;
    std::shared_ptr<rt::DisplayObject> hbar_;
    std::shared_ptr<rt::Quad> mask_;
    rt::Rectangle viewport_;
    TouchListener touch_;
    FrameListener frame_;
    std::shared_ptr<rt::Tween> tween_;
    bool vbarLaidOut_ = false;
    bool hbarLaidOut_ = false;

private:
    struct Sample {
        double x = 0;
        double y = 0;
    };

    void bindTouches();
    void restartFades();

    // Newest first; never allocated while a finger is down.
    std::array<Sample, VELOCITY_MEMORY> samples_{};
    std::uint32_t sampleCount_ = 0;
    double lastX_ = 0;
    double lastY_ = 0;
    double lastTime_ = 0;
    bool visibleFilter_ = false;
};

} // namespace orvane
