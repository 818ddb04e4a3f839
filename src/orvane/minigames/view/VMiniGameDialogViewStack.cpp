/*
 * Slides dialogs in and out of the stack and keeps the overlay in step with them. A show or a hide
 * builds one tween through slide; the class remembers it only weakly, which lets finishTransitions
 * end a running one without keeping a finished one alive. The show turns the overlay on, the hide
 * turns it off, and a tap on it goes to the current view.
 */
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"

#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Tween.h"

#include <vector>

namespace orvane {

namespace {

// Moves the view to y and alpha over the transition.
std::shared_ptr<rt::Tween> slide(const ViewStack::ViewPtr& view, double time, double toY, double toAlpha,
                                 rt::EaseFn ease) {
    auto tween = std::make_shared<rt::Tween>(view.get(), time, ease);
    // The accessors hold the view weakly, so they do not extend its life; once it is gone they
    // read 0 and write nothing.
    std::weak_ptr<Container> weak = view;
    tween->animate(
        [weak] {
            auto v = weak.lock();
            return v ? v->y() : 0.0;
        },
        [weak](double y) {
            if (auto v = weak.lock())
                v->setY(y);
        },
        toY);
    tween->animate(
        [weak] {
            auto v = weak.lock();
            return v ? v->alpha() : 0.0;
        },
        [weak](double a) {
            if (auto v = weak.lock())
                v->setAlpha(a);
        },
        toAlpha);
    return tween;
}

} // namespace

void VMiniGameDialogViewStack::addOverlay(const std::shared_ptr<rt::DisplayObject>& o) {
    // An old overlay that has since moved to another parent is left where it is.
    if (overlay && overlay->parent() == this)
        removeChild(overlay.get());
    overlay = o;
    if (!overlay)
        return;
    // Read now because getShowAnimation overwrites the overlay's alpha. With 0.6 here, a modal
    // dialog gets 0.6 again even after a non-modal one set 0.01.
    overlayDefaultAlpha = overlay->alpha();
    overlayTouch_.listen(overlay);
    overlayTouch_.click = [this] { onOverlayClick(); };
    hideOverlay();
    addChildAt(overlay, 0);
    // Without a size yet, the overlay keeps its own until resize stretches it.
    if (w() > 0 && h() > 0) {
        Container::setWidth(*overlay, w());
        Container::setHeight(*overlay, h());
    }
}

void VMiniGameDialogViewStack::hideOverlay() {
    if (!overlay)
        return;
    overlay->setVisible(false);
    overlay->setTouchable(false);
}

void VMiniGameDialogViewStack::resize(double width, double height) {
    ViewStack::resize(width, height);
    if (overlay) {
        Container::setWidth(*overlay, width);
        Container::setHeight(*overlay, height);
    }
}

void VMiniGameDialogViewStack::finishTransitions() {
    // The braced list copies both weak pointers, so the loop is unaffected if finishing one tween
    // replaces a member.
    for (const auto& weak : {showTween_, hideTween_})
        if (const auto tween = weak.lock(); tween && !tween->isComplete() && !tween->isKilled())
            tween->finish();
}

void VMiniGameDialogViewStack::removeAllAtOnce(const std::function<void(const ViewPtr&)>& remove) {
    finishTransitions();
    current = nullptr;
    std::vector<ViewPtr> removed;
    while (!views.empty()) {
        // This copy keeps the view alive after pop_back drops the list's reference.
        ViewPtr view = views.back();
        // Off the list first: the removal then raises no signal and starts no transition.
        views.pop_back();
        remove(view);
        removed.push_back(std::move(view));
    }
    // A view whose hide had just ended left the screen already and was not disposed on removal.
    for (const auto& view : removed)
        if (disposables.contains(view.get()))
            ViewStack::removeChildView(view);
    hideOverlay();
}

// afterHide runs before the base removes the view. removeAllAtOnce calls the base version directly
// for its leftovers, so this step is not run for them there.
void VMiniGameDialogViewStack::removeChildView(const ViewPtr& view) {
    if (const auto dialog = std::dynamic_pointer_cast<VMiniGameDialog>(view))
        dialog->afterHide();
    ViewStack::removeChildView(view);
}

void VMiniGameDialogViewStack::positionView(const ViewPtr& view) {
    view->setScale(1);
    // Centres in the space between the paddings: with w() 800, paddings 20 and 40 and a view 500
    // wide, 240 is free and x becomes 20 + 120 = 140.
    view->setX(paddingL + Spacing::integerHalf(w() - paddingL - paddingR - view->w()));
    view->setY(paddingT + Spacing::integerHalf(h() - paddingT - paddingB - view->h()));
}

std::shared_ptr<rt::Animatable> VMiniGameDialogViewStack::getShowAnimation(const ViewPtr& view) {
    const auto dialog = std::dynamic_pointer_cast<VMiniGameDialog>(view);
    if (dialog)
        dialog->signalForeground.dispatch();
    // The y on entry is taken as the resting place, so the view must be positioned before this
    // runs. For 200 it starts at 160 and slides back to 200.
    const double centred = view->y();
    view->setAlpha(0);
    view->setY(centred - SLIDE);
    view->setTouchable(false);
    if (overlay) {
        // A view that is not a VMiniGameDialog counts as non-modal.
        overlay->setAlpha(dialog && dialog->isModal ? overlayDefaultAlpha : NON_MODAL_ALPHA);
        overlay->setVisible(true);
        overlay->setTouchable(true);
    }
    auto tween = slide(view, transitionTime, centred, 1, rt::ease::easeOutBack);
    std::weak_ptr<Container> weak = view;
    tween->onComplete = [weak] {
        if (auto v = weak.lock())
            v->setTouchable(true);
    };
    showTween_ = tween;
    return tween;
}

std::shared_ptr<rt::Animatable> VMiniGameDialogViewStack::getHideAnimation(const ViewPtr& view) {
    if (const auto dialog = std::dynamic_pointer_cast<VMiniGameDialog>(view))
        dialog->signalBackground.dispatch();
    // The overlay goes at the start of the hide, not at its end.
    hideOverlay();
    view->setTouchable(false);
    // Nothing here makes the view touchable again; the completion of its next show does.
    auto tween = slide(view, transitionTime, view->y() - SLIDE, 0, rt::ease::easeInBack);
    hideTween_ = tween;
    return tween;
}

void VMiniGameDialogViewStack::onOverlayClick() {
    // The cast gives null when there is no current view or it is another kind of view, and the tap
    // is then ignored.
    const auto dialog = std::dynamic_pointer_cast<VMiniGameDialog>(current);
    if (dialog && dialog->settings && dialog->settings->isCloseableOutside)
        dialog->closeByUser();
}

} // namespace orvane
