// A stack of views of which one is shown at a time: adding fades the shown view out and the new one
// in, removing the shown one shows the topmost remaining view again, and requests during a
// transition merge into it. Steps happen at once, at the end of an animation, or later from the
// promise queue, in an order that derived stacks (the dialog stack) rely on.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Container.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace rt {
class Animatable;
}

namespace orvane {

class ViewStack : public Container {
public:
    using ViewPtr = std::shared_ptr<Container>;
    using ViewPromise = Promise<ViewPtr>;

    ViewStack();
    ~ViewStack() override;

    // Stores a new view on top (signals first), then requests it for display; resolves with the
    // view shown at the end of the transition.
    ViewPromise addView(const ViewPtr& view, bool resize = false);
    // The removal signals fire within the call, after the transition has started; a view flagged
    // for disposal is disposed when it leaves the screen.
    ViewPromise removeView(const ViewPtr& view, bool dispose = false);
    // After the transition in progress settles: every view leaves the screen at once, without
    // animation or removal signals.
    Promise<std::vector<ViewPtr>> removeAllViews(bool dispose = false);
    bool hasView(const Container* view) const;
    void resize(double width, double height) override;
    void dispose() override;

    rt::Signal<> signalFirstViewAdded;
    rt::Signal<> signalLastViewRemoved;
    rt::Signal<> signalViewAdded;
    rt::Signal<> signalViewRemoved;
    rt::Signal<const ViewPtr&> signalViewShow;
    rt::Signal<const ViewPtr&> signalViewHide;

    std::uint32_t paddingT = 0;
    std::uint32_t paddingB = 0;
    std::uint32_t paddingL = 0;
    std::uint32_t paddingR = 0;
    double transitionTime = 0.3;
    // Bottom first.
    std::vector<ViewPtr> views;
    std::set<const Container*> resizables;
    std::set<const Container*> disposables;
    // The view shown or being shown; none while a view is being hidden.
    ViewPtr current;

    // setup's table: the container's entries and this view's own fields.
    static const SetterTable<ViewStack>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    virtual ViewPromise replaceView(const ViewPtr& view);
    virtual ViewPromise showNext();
    virtual void cancelShowAndHide();
    virtual ViewPromise showView(const ViewPtr& view);
    virtual ViewPromise hideView(const ViewPtr& view);
    virtual void addChildView(const ViewPtr& view);
    virtual void removeChildView(const ViewPtr& view);
    virtual void positionView(const ViewPtr& view);
    virtual std::shared_ptr<rt::Animatable> getShowAnimation(const ViewPtr& view);
    virtual std::shared_ptr<rt::Animatable> getHideAnimation(const ViewPtr& view);

    bool showing() const { return showingView_ != nullptr; }
    bool hiding() const { return hidingView_ != nullptr; }

private:
    // Runs the animation; at its end `before`, then the animation's own completion, then the promise
    // resolves with the view. No animation or one of no length ends at once.
    ViewPromise play(const std::shared_ptr<rt::Animatable>& animation, const ViewPtr& view,
                     std::function<void()> before);
    ViewPtr topmostOtherThan(const Container* a, const Container* b) const;
    // Kills the running fades for good; queued steps then do nothing.
    void stopTransitions();

    std::shared_ptr<rt::Animatable> hideAnimation_;
    ViewPtr hidingView_;
    bool hidingLeft_ = false;
    std::shared_ptr<rt::Animatable> showAnimation_;
    ViewPtr showingView_;
    ViewPtr next_;
    ViewPromise transition_;
    // Cleared on disposal and destruction; queued steps then do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace orvane
