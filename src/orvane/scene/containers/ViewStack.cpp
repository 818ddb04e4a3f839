/*
 * Keeps an ordered stack of views and shows one at a time, hiding the old view completely before
 * the next one appears. Requests to show a view meet in replaceView, which notes the wanted view
 * in next_; showNext picks it up once the hide has ended, so a later request can still replace it.
 * showView and hideView run their animations through play, which turns a completion into a
 * promise. A view that leaves the screen stays a hidden child unless it is marked in disposables.
 * Promise callbacks check alive_ before they touch the stack, since they may run after its end.
 */
#include "orvane/scene/containers/ViewStack.h"

#include "orvane/log/Log.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace orvane {

namespace {

Log& logger() {
    static Log& instance = Log::use(LogClass("orvane.scene.containers.ViewStack"));
    return instance;
}

// The tween's accessors hold the view weakly, so a running fade does not keep a dropped view
// alive; once it is gone, reads give 0 and writes do nothing.
std::shared_ptr<rt::Tween> fade(const ViewStack::ViewPtr& view, double to, double time) {
    auto tween = std::make_shared<rt::Tween>(view.get(), time, rt::ease::linear);
    std::weak_ptr<Container> weak = view;
    tween->animate(
        [weak] {
            auto v = weak.lock();
            return v ? v->alpha() : 0.0;
        },
        [weak](double a) {
            if (auto v = weak.lock())
                v->setAlpha(a);
        },
        to);
    return tween;
}

} // namespace

ViewStack::ViewStack() = default;

ViewStack::~ViewStack() {
    stopTransitions();
}

// Lowering alive_ turns the pending promise callbacks into no-ops, which matters after dispose
// too, when the object itself still exists. Nothing here raises the flag again.
void ViewStack::stopTransitions() {
    *alive_ = false;
    for (const auto& a : {showAnimation_, hideAnimation_}) {
        if (!a)
            continue;
        a->kill();
        // The completion holds the transition's promise, whose callbacks hold the animation.
        a->onComplete = nullptr;
    }
    showAnimation_ = hideAnimation_ = nullptr;
}

ViewStack::ViewPromise ViewStack::addView(const ViewPtr& requested, bool resize) {
    // A copy: the caller may pass a field of the stack (current, the next view) that changes here.
    const ViewPtr view = requested;
    if (!view)
        throw std::logic_error("addView: no view");
    // A view already in the stack is only brought to the screen: its place in views stays, no
    // signal is sent and the resize argument has no effect.
    if (!hasView(view.get())) {
        // Sent before the view is pushed, so listeners still find views empty; signalViewAdded
        // follows the push.
        if (views.empty())
            signalFirstViewAdded.dispatch();
        views.push_back(view);
        signalViewAdded.dispatch();
        if (resize)
            resizables.insert(view.get());
    }
    return replaceView(view);
}

ViewStack::ViewPromise ViewStack::removeView(const ViewPtr& requested, bool dispose) {
    // A copy: the caller may pass a field of the stack (current, the next view) that changes here.
    const ViewPtr view = requested;
    if (!view)
        return ViewPromise::resolvedWith(ViewPtr());
    // Only a mark: removeChildView does the disposal, which for a view on screen comes when its
    // hide ends.
    if (dispose)
        disposables.insert(view.get());
    ViewPromise result;
    if (view != current) {
        // The view is fading out already. Setting hidingLeft_ takes it off the screen now and
        // keeps the end of the hide from doing it a second time.
        if (view == hidingView_) {
            if (hidingLeft_) {
                result = ViewPromise::resolvedWith(view);
            } else {
                hidingLeft_ = true;
                removeChildView(view);
            }
        } else {
            removeChildView(view);
        }
        // The removed view was waiting to be shown, so the topmost remaining one takes its place.
        if (view == next_)
            next_ = topmostOtherThan(current.get(), view.get());
        if (!result.valid())
            result = ViewPromise::resolvedWith(view);
    } else {
        // The view is still in views at this point, so it has to be excluded from the search. With
        // no other view the result is null, and the stack hides this one and shows nothing.
        result = replaceView(topmostOtherThan(view.get(), nullptr));
    }
    // Signals go out only for a view that was in the stack, and after the erase, so listeners see
    // the list without it.
    const auto it = std::find(views.begin(), views.end(), view);
    if (it != views.end()) {
        views.erase(it);
        signalViewRemoved.dispatch();
        if (views.empty())
            signalLastViewRemoved.dispatch();
    }
    resizables.erase(view.get());
    return result;
}

// Waits for the transition under way, then empties the stack from the top, so the resulting vector
// lists the topmost view first.
Promise<std::vector<ViewStack::ViewPtr>> ViewStack::removeAllViews(bool dispose) {
    const ViewPromise waitFor = transition_.valid() ? transition_ : ViewPromise::resolvedWith(ViewPtr());
    std::weak_ptr<bool> alive = alive_;
    const auto takeAll = [this, alive, dispose] {
        std::vector<ViewPtr> removed;
        if (alive.expired() || !*alive.lock())
            return removed;
        // With no current view, each removeView below takes the branch that removes at once
        // instead of starting a hide.
        current = nullptr;
        while (!views.empty()) {
            ViewPtr view = views.back();
            // Out of views first: the removal then sends no signal and starts no transition.
            views.pop_back();
            removeView(view, dispose);
            removed.push_back(std::move(view));
        }
        return removed;
    };
    // Passed for both outcomes, so a failed transition does not keep the views in the stack.
    return waitFor.then(takeAll, takeAll);
}

bool ViewStack::hasView(const Container* view) const {
    return std::any_of(views.begin(), views.end(), [view](const ViewPtr& v) { return v.get() == view; });
}

// Hidden views are laid out as well, not just the current one.
void ViewStack::resize(double width, double height) {
    Container::resize(width, height);
    for (const auto& view : views)
        positionView(view);
}

void ViewStack::dispose() {
    stopTransitions();
    // Iterates over a copy, so a view whose disposal changes the stack cannot invalidate the loop.
    const std::vector<ViewPtr> stack = views;
    for (const auto& view : stack) {
        // Caught for each view, so that one failing disposal does not leave the rest undisposed.
        try {
            if (view->parent() == this)
                removeChild(view.get());
            view->dispose();
        } catch (const std::exception& e) {
            logger().warn("dispose: couldn't dispose", view->name(), e.what());
        }
    }
    views.clear();
    current = nullptr;
    hidingView_ = showingView_ = next_ = nullptr;
    transition_ = ViewPromise();
    Container::dispose();
}

// Callers that ask during a hide share one promise, which resolves with the view finally shown: if
// B and then C are requested while A hides, both callers get C.
ViewStack::ViewPromise ViewStack::replaceView(const ViewPtr& requested) {
    // A copy: the caller may pass a field of the stack (current, the next view) that changes here.
    const ViewPtr view = requested;
    if (hiding()) {
        // The latest request is shown when the hide ends.
        next_ = view;
        return transition_;
    }
    if (showing()) {
        if (view == showingView_)
            return transition_;
        next_ = view;
        // A show is cut short rather than waited for: the half-shown view goes at once and the new
        // one starts directly, with no hide animation in between.
        cancelShowAndHide();
        transition_ = showNext();
        return transition_;
    }
    // Also covers a null request while nothing is shown.
    if (view == current)
        return ViewPromise::resolvedWith(view);
    next_ = view;
    std::weak_ptr<bool> alive = alive_;
    transition_ = hideView(current).then([this, alive]() -> ViewPromise {
        if (alive.expired() || !*alive.lock())
            return ViewPromise::resolvedWith(ViewPtr());
        return showNext();
    });
    return transition_;
}

ViewStack::ViewPromise ViewStack::showNext() {
    if (!next_)
        return ViewPromise::resolvedWith(ViewPtr());
    // next_ is emptied before the show starts, so the request is used once.
    ViewPtr next = std::move(next_);
    next_ = nullptr;
    // The view may have left the stack while the hide ran; the promise then resolves with it
    // although it is not shown.
    if (!hasView(next.get()))
        return ViewPromise::resolvedWith(next);
    return showView(next);
}

void ViewStack::cancelShowAndHide() {
    if (showAnimation_) {
        // A local copy keeps the animation alive while its completion callbacks run, even if one
        // of them clears the field.
        const auto animation = showAnimation_;
        animation->finish();
    }
    showAnimation_ = nullptr;
    ViewPtr cut = std::move(showingView_);
    showingView_ = nullptr;
    if (!cut)
        return;
    // The hide animation is finished without being played, which leaves the view in the state a
    // normal hide would end in.
    if (const auto hide = getHideAnimation(cut))
        hide->finish();
    removeChildView(cut);
    signalViewHide.dispatch(cut);
    current = nullptr;
}

// Must not overlap another transition. The view becomes current as its show begins, so removing it
// halfway goes through replaceView.
ViewStack::ViewPromise ViewStack::showView(const ViewPtr& requested) {
    // A copy: the caller may pass a field of the stack (current, the next view) that changes here.
    const ViewPtr view = requested;
    if (hiding() || showing())
        throw std::logic_error("showView: wtf");
    showingView_ = view;
    current = view;
    next_ = nullptr;
    positionView(view);
    addChildView(view);
    const auto animation = getShowAnimation(view);
    showAnimation_ = animation;
    std::weak_ptr<bool> alive = alive_;
    return play(animation, view, nullptr).then([this, alive, view, animation] {
        if (alive.expired() || !*alive.lock())
            return view;
        // Sent while showingView_ is still set. Comparing the animation as well as the view below
        // matters when the same view has been cut and is being shown again.
        signalViewShow.dispatch(view);
        // A show cut short leaves the show that has begun since untouched.
        if (showingView_ == view && showAnimation_ == animation) {
            showingView_ = nullptr;
            showAnimation_ = nullptr;
        }
        return view;
    });
}

ViewStack::ViewPromise ViewStack::hideView(const ViewPtr& requested) {
    // A copy: the caller may pass a field of the stack (current, the next view) that changes here.
    const ViewPtr view = requested;
    if (!view)
        return ViewPromise::resolvedWith(ViewPtr());
    if (hiding() || showing())
        throw std::logic_error("hideView: wtf");
    hidingView_ = view;
    hidingLeft_ = false;
    // Nothing is current during a hide, so removeView treats the outgoing view through hidingView_
    // instead.
    current = nullptr;
    const auto animation = getHideAnimation(view);
    hideAnimation_ = animation;
    std::weak_ptr<bool> alive = alive_;
    // Handed to play to run at the animation's completion, ahead of the promise, so the view is
    // off the screen before signalViewHide goes out.
    const auto leave = [this, alive, view] {
        if (alive.expired() || !*alive.lock())
            return;
        // A view removed while its hide ran has left the screen already.
        if (hidingView_ == view && !hidingLeft_) {
            hidingLeft_ = true;
            removeChildView(view);
        }
    };
    return play(animation, view, leave).then([this, alive, view] {
        if (alive.expired() || !*alive.lock())
            return view;
        // hidingView_ is still set here. The callback that replaceView chained runs showNext only
        // after this one, so showView finds it cleared.
        signalViewHide.dispatch(view);
        if (hidingView_ == view) {
            hidingView_ = nullptr;
            hideAnimation_ = nullptr;
        }
        return view;
    });
}

// Without an animation, before runs and the promise resolves straight away. Otherwise the
// completion runs before, then the animation's own callback, puts that callback back and resolves
// last.
ViewStack::ViewPromise ViewStack::play(const std::shared_ptr<rt::Animatable>& animation, const ViewPtr& view,
                                       std::function<void()> before) {
    Deferred<ViewPtr> deferred;
    if (!animation) {
        if (before)
            before();
        deferred.resolve(view);
        return deferred.promise();
    }
    // A raw pointer, because the closure is stored in the animation itself and a shared one would
    // keep it alive in a cycle.
    rt::Animatable* target = animation.get();
    animation->onComplete = [target, previous = std::move(animation->onComplete), before = std::move(before), deferred,
                             view] {
        // Copies first: putting the previous callback back destroys this closure.
        const auto own = previous;
        const auto first = before;
        const auto result = deferred;
        const auto shown = view;
        if (first)
            first();
        if (own)
            own();
        target->onComplete = own;
        result.resolve(shown);
    };
    rt::Loop::current().juggler().add(animation);
    // An animation with no duration ends here instead of waiting for the juggler to advance it.
    if (animation->totalTime() <= 0)
        animation->finish();
    return deferred.promise();
}

// Searches from the top: with A, B, C in the stack and C excluded, the answer is B. A null
// argument excludes nothing, since addView refuses null views.
ViewStack::ViewPtr ViewStack::topmostOtherThan(const Container* a, const Container* b) const {
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (it->get() != a && it->get() != b)
            return *it;
    return nullptr;
}

// A view hidden earlier is usually still a child and only moves to the front. Visibility and touch
// are switched back on because removeChildView turned them off.
void ViewStack::addChildView(const ViewPtr& view) {
    if (view->parent() == this)
        setChildIndex(view.get(), numChildren() - 1);
    else
        addChild(view);
    view->setVisible(true);
    view->setTouchable(true);
}

void ViewStack::removeChildView(const ViewPtr& view) {
    // Erasing the mark as it is read means one request disposes the view once.
    if (disposables.erase(view.get()) > 0) {
        if (view->parent() == this)
            removeChild(view.get());
        logger().debug("disposing", view->name());
        view->dispose();
        return;
    }
    // The view stays a child, hidden and untouchable, ready to be shown again.
    view->setVisible(false);
    view->setTouchable(false);
}

void ViewStack::positionView(const ViewPtr& view) {
    view->setPosition(paddingL, paddingT);
    // Paddings larger than the stack leave an empty area rather than a negative one.
    if (resizables.contains(view.get()))
        view->resize(std::max(0.0, w() - paddingL - paddingR), std::max(0.0, h() - paddingT - paddingB));
}

std::shared_ptr<rt::Animatable> ViewStack::getShowAnimation(const ViewPtr& view) {
    // Starts transparent, so the view does not appear at full opacity before the fade begins.
    view->setAlpha(0);
    view->setVisible(true);
    return fade(view, 1, transitionTime);
}

std::shared_ptr<rt::Animatable> ViewStack::getHideAnimation(const ViewPtr& view) {
    auto tween = fade(view, 0, transitionTime);
    std::weak_ptr<Container> weak = view;
    // play keeps this callback and runs it at completion. It holds the view weakly, as the fade
    // does.
    tween->onComplete = [weak] {
        if (auto v = weak.lock())
            v->setVisible(false);
    };
    return tween;
}

const SetterTable<ViewStack>& ViewStack::setters() {
    static const SetterTable<ViewStack> table = [] {
        // Starts from the container's entries. The fields added here are stored without a layout,
        // so new paddings take effect at the next resize or show.
        SetterTable<ViewStack> t(Container::setters());
        t.field("paddingT", &ViewStack::paddingT)
            .field("paddingB", &ViewStack::paddingB)
            .field("paddingL", &ViewStack::paddingL)
            .field("paddingR", &ViewStack::paddingR)
            .field("transitionTime", &ViewStack::transitionTime);
        return t;
    }();
    return table;
}

bool ViewStack::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
