// A tooltip bubble: a stretched background, an arrow and one content object, placed on one side of
// a target (a display object or a point in root coordinates) with the arrow's tip on the target's
// edge, kept inside the screen along that edge, optionally following the target every frame, and
// shown and hidden with a 50-pixel slide and a fade.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "runtime/display/Point.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace rt {
class Animatable;
class Timeline;
} // namespace rt

namespace orvane {

class CalloutSettings;
class FrameListener;
class NextTap;
class Text;

class Callout : public Container {
public:
    // None, a display object (held weakly) or a point in root coordinates.
    using Target = std::variant<std::monostate, std::weak_ptr<rt::DisplayObject>, rt::Point>;

    Callout();
    ~Callout() override;

    void addBackground(const std::shared_ptr<rt::DisplayObject>& d);
    // Its pivot goes to its top centre; drawn pointing down.
    void addArrow(const std::shared_ptr<rt::DisplayObject>& d);
    void addLabel(const std::shared_ptr<Text>& t);
    void addContent(const std::shared_ptr<rt::DisplayObject>& d);

    std::string text() const;
    // A new text resizes a self-sizing label's callout.
    void setText(std::string value);

    const Target& target() const { return target_; }
    void setTarget(const std::shared_ptr<rt::DisplayObject>& t);
    void setTarget(const rt::Point& p);
    void clearTarget();

    bool follow() const { return frameListener_ != nullptr; }
    void setFollow(bool on);

    double innerW() const;
    double innerH() const;
    // Places bubble and arrow; nothing without a target or a parent.
    void position();
    // The side used by the last positioning.
    const std::string& placement() const { return placement_; }

    void setW(double value) override;
    void setH(double value) override;

    // -1 stands for the settings' animationDuration.
    std::shared_ptr<rt::Animatable> show(double animationDuration = 0.3);
    std::shared_ptr<rt::Animatable> hide(double animationDuration = 0.3);

    void dispose() override;

    const std::shared_ptr<rt::DisplayObject>& background() const { return background_; }
    const std::shared_ptr<rt::DisplayObject>& arrow() const { return arrow_; }
    const std::shared_ptr<Text>& label() const { return label_; }
    const std::shared_ptr<rt::DisplayObject>& content() const { return content_; }

    std::shared_ptr<CalloutSettings> settings;
    // Dispatched by the owner once the callout is off the screen.
    rt::Signal<> signalRemoved;
    // Kept for the owner; unused here.
    std::shared_ptr<NextTap> nextTap;
    bool autoResize = true;

    // setup's table: the container's entries and this widget's own fields.
    static const SetterTable<Callout>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    virtual void resizeAuto();
    virtual void onFrame();
    virtual void stop();
    virtual std::shared_ptr<rt::Timeline> showAnimation(double animationDuration = -1);
    virtual std::shared_ptr<rt::Timeline> hideAnimation(double animationDuration = -1);

    std::string placement_ = "auto";
    std::unique_ptr<FrameListener> frameListener_;
    std::uint32_t arrowHeight_ = 0;
    std::shared_ptr<rt::Animatable> tween_;

private:
    // Where the show starts and the hide ends, relative to the resting place.
    std::pair<double, double> slideOffset() const;
    bool hasTarget() const;
    double duration(double requested) const;

    std::shared_ptr<rt::DisplayObject> background_;
    std::shared_ptr<rt::DisplayObject> arrow_;
    std::shared_ptr<Text> label_;
    std::shared_ptr<rt::DisplayObject> content_;
    Target target_;
    bool warnedDetached_ = false;
};

} // namespace orvane
