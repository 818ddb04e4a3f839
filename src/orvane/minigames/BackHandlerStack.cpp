/*
 * Listens for keys on the device stage from construction to destruction and runs the top handler
 * on back or Escape. Running a handler does not pop it; that is left to its owner, through pop or
 * remove.
 */
#include "orvane/minigames/BackHandlerStack.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "runtime/loop/Loop.h"
#include "runtime/native/DeviceExtension.h"

#include <algorithm>

namespace orvane {

BackHandlerStack::BackHandlerStack(MiniGame& game) {
    const auto& device = game.external()->device();
    stage_ = device ? device->stage() : nullptr;
    if (!stage_) {
        static Log& log = Log::use(LogClass("orvane.minigames.BackHandlerStack"));
        log.warn("no device stage: the back key is not followed");
        return;
    }
    // The listener tests this before it touches the object, as life_ expires with the stack.
    std::weak_ptr<int> life = life_;
    listener_ = stage_->addKeyListener([this, life](unsigned keyCode) { return !life.expired() && onKeyDown(keyCode); },
                                       KEY_PRIORITY);
}

BackHandlerStack::~BackHandlerStack() {
    if (stage_ && listener_)
        stage_->removeKeyListener(listener_);
}

void BackHandlerStack::add(Handler fn) {
    if (fn)
        stack_.push_back(std::move(fn));
}

void BackHandlerStack::pop(const Handler& fn) {
    // Handlers compare by pointer, so two made from the same function are still different.
    if (!stack_.empty() && (!fn || stack_.back() == fn))
        stack_.pop_back();
}

void BackHandlerStack::remove(const Handler& fn) {
    const auto found = std::find(stack_.rbegin(), stack_.rend(), fn);
    // A reverse iterator's base is one place past its element, hence the step before converting.
    // With A, B, A on the stack, removing A erases the last one and leaves A, B.
    if (found != stack_.rend())
        stack_.erase(std::next(found).base());
}

bool BackHandlerStack::onKeyDown(unsigned keyCode) {
    if (keyCode != rt::DeviceExtension::BACK_KEY && keyCode != ESCAPE_KEY)
        return false;
    if (stack_.empty() || !enabled)
        return false;
    // Held while it runs: the handler removes itself.
    const Handler top = stack_.back();
    try {
        (*top)();
    } catch (...) {
        // Caught here so that a failing handler is reported but the key still counts as used.
        rt::Loop::current().reportUncaught(std::current_exception());
    }
    return true;
}

} // namespace orvane
