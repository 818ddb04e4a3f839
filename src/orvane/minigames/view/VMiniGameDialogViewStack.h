// The dialog layer: a view stack that shows one dialog at a time, centred, sliding in from 40 units
// above with an overshoot and out the same way, over one full-screen overlay that dims the screen
// for a modal dialog (all but invisibly for another) and closes a dialog that allows it when
// tapped. A dialog's afterHide runs whenever it leaves the screen.
#pragma once

#include "orvane/scene/containers/ViewStack.h"
#include "orvane/scene/display/TouchListener.h"

#include <functional>
#include <memory>

namespace rt {
class Animatable;
class DisplayObject;
} // namespace rt

namespace orvane {

class VMiniGameDialog;

class VMiniGameDialogViewStack : public ViewStack {
public:
    static constexpr double SLIDE = 40;
    // The overlay's alpha under a dialog that is not modal: invisible, yet it takes taps.
    static constexpr double NON_MODAL_ALPHA = 0.01;

    // Remembers the overlay's alpha, follows its taps, hides it and puts it beneath every dialog.
    void addOverlay(const std::shared_ptr<rt::DisplayObject>& o);
    // Centres every dialog again, then stretches the overlay over width × height.
    void resize(double width, double height) override;
    // Brings a running show or hide to its end at once.
    void finishTransitions();
    // Every view leaves at once, newest first, without animation or removal signals: running
    // transitions end, then each view is taken off the list and handed to remove (which removes
    // it from the stack), then the overlay hides.
    void removeAllAtOnce(const std::function<void(const ViewPtr&)>& remove);
    // Hidden and untouchable.
    void hideOverlay();

    std::shared_ptr<rt::DisplayObject> overlay;
    double overlayDefaultAlpha = 1;

protected:
    void removeChildView(const ViewPtr& view) override;
    void positionView(const ViewPtr& view) override;
    std::shared_ptr<rt::Animatable> getShowAnimation(const ViewPtr& view) override;
    std::shared_ptr<rt::Animatable> getHideAnimation(const ViewPtr& view) override;
    // Closes the current dialog as the player does when its settings allow closing outside.
    virtual void onOverlayClick();

private:
    TouchListener overlayTouch_;
    std::weak_ptr<rt::Animatable> showTween_;
    std::weak_ptr<rt::Animatable> hideTween_;
};

} // namespace orvane
