#include "orvane/scene/display/KeyboardListener.h"

#include "runtime/display/Stage.h"

#include <algorithm>

namespace orvane {

KeyboardListener::KeyboardListener(const std::shared_ptr<rt::Stage>& stage) {
    listen(stage);
}

KeyboardListener::~KeyboardListener() {
    dispose();
}

void KeyboardListener::dispose() {
    listen(nullptr);
}

void KeyboardListener::listen(const std::shared_ptr<rt::Stage>& stage) {
    if (auto previous = stage_.lock()) {
        if (downId_)
            previous->removeEventListener(downId_);
        if (upId_)
            previous->removeEventListener(upId_);
    }
    downId_ = upId_ = 0;
    stage_ = stage;
    if (!stage)
        return;
    downId_ = stage->addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) { onKey(e); });
    upId_ = stage->addEventListener(rt::KeyboardEvent::KEY_UP, [this](rt::Event& e) { onKey(e); });
}

bool KeyboardListener::isKeyDown(unsigned keyCode) {
    const auto it = keys_.find(keyCode);
    return it != keys_.end() && it->second;
}

void KeyboardListener::onKey(rt::Event& e) {
    const auto* key = dynamic_cast<const rt::KeyboardEvent*>(&e);
    if (!key)
        return;
    event_ = *key;
    alt_ = key->altKey();
    ctrl_ = key->ctrlKey();
    shift_ = key->shiftKey();
    const unsigned code = key->keyCode();
    const bool isDown = e.type() == rt::KeyboardEvent::KEY_DOWN;
    keys_[code] = isDown;
    if (filter && std::find(filter->begin(), filter->end(), code) == filter->end())
        return;
    // Taken first: `any` may replace the callbacks or end this listener.
    const Callback<void(unsigned)> then = isDown ? down : up;
    struct Dispatching {
        rt::Event* outer = dispatching_;
        explicit Dispatching(rt::Event& event) { dispatching_ = &event; }
        ~Dispatching() { dispatching_ = outer; }
    } dispatching(e);
    any(code);
    then(code);
}

void KeyboardListener::stopImmediatePropagation() {
    if (dispatching_)
        dispatching_->stopImmediatePropagation();
}

} // namespace orvane
