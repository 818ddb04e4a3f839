#include "orvane/scene/display/FrameListener.h"

#include "runtime/display/DisplayObject.h"

namespace orvane {

FrameListener::FrameListener(const std::shared_ptr<rt::DisplayObject>& target, Callback<void(double)> frame) {
    listen(target);
    this->frame = std::move(frame);
}

FrameListener::~FrameListener() {
    dispose();
}

void FrameListener::dispose() {
    listen(nullptr);
}

void FrameListener::unsubscribe(rt::DisplayObject* target) {
    for (rt::ListenerId* id : {&addedId_, &removedId_, &frameId_}) {
        if (*id && target)
            target->removeEventListener(*id);
        *id = 0;
    }
}

void FrameListener::listen(const std::shared_ptr<rt::DisplayObject>& target) {
    unsubscribe(target_.lock().get());
    target_ = target;
    if (!target)
        return;
    if (target->stage()) {
        removedId_ = target->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) { onRemoved(e); });
        frameId_ = target->addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event& e) { onFrame(e); });
    } else {
        addedId_ = target->addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event& e) { onAdded(e); });
    }
}

void FrameListener::onAdded(rt::Event& e) {
    auto target = target_.lock();
    // Only a real arrival counts: an earlier listener may have taken the object off again.
    if (!target || !target->stage())
        return;
    event_ = e;
    target->removeEventListener(addedId_);
    addedId_ = 0;
    removedId_ = target->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& ev) { onRemoved(ev); });
    frameId_ = target->addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event& ev) { onFrame(ev); });
    added();
}

void FrameListener::onRemoved(rt::Event& e) {
    auto target = target_.lock();
    if (!target)
        return;
    event_ = e;
    addedId_ = target->addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event& ev) { onAdded(ev); });
    target->removeEventListener(removedId_);
    target->removeEventListener(frameId_);
    removedId_ = frameId_ = 0;
    removed();
}

void FrameListener::onFrame(rt::Event& e) {
    const auto* frameEvent = dynamic_cast<const rt::EnterFrameEvent*>(&e);
    if (!frameEvent)
        return;
    eventFrame_ = *frameEvent;
    elapsed_ = frameEvent->passedTime();
    // Last: the callback may dispose this listener, or its owner with it.
    frame(elapsed_);
}

} // namespace orvane
