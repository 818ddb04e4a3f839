// Key-down and key-up callbacks from a stage, optionally only for some key codes, and the state of
// every key and of the modifiers as the key events of all instances left it.
#pragma once

#include "orvane/scene/Callback.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/KeyboardEvent.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rt {
class Stage;
}

namespace orvane {

class KeyboardListener {
public:
    explicit KeyboardListener(const std::shared_ptr<rt::Stage>& stage = nullptr);
    ~KeyboardListener();
    KeyboardListener(const KeyboardListener&) = delete;
    KeyboardListener& operator=(const KeyboardListener&) = delete;

    // Takes key events from the new stage instead (null: none).
    void listen(const std::shared_ptr<rt::Stage>& stage);
    std::shared_ptr<rt::Stage> stage() const { return stage_.lock(); }
    // listen(null).
    void dispose();

    // Shared by all instances: the modifiers of the last key event, and whether a key is held.
    static bool alt() { return alt_; }
    static bool ctrl() { return ctrl_; }
    static bool shift() { return shift_; }
    static bool isKeyDown(unsigned keyCode);

    const std::optional<rt::KeyboardEvent>& event() const { return event_; }
    // From a callback: the key event being handled goes to no further listener of its stage.
    void stopImmediatePropagation();

    // When set, only these codes reach the callbacks; the shared state follows every key.
    std::optional<std::vector<unsigned>> filter;
    // Each given the key code; any first, then down or up.
    Callback<void(unsigned)> any;
    Callback<void(unsigned)> down;
    Callback<void(unsigned)> up;

private:
    void onKey(rt::Event& e);

    std::weak_ptr<rt::Stage> stage_;
    rt::ListenerId downId_ = 0;
    rt::ListenerId upId_ = 0;
    std::optional<rt::KeyboardEvent> event_;
    // The key event whose callbacks run now; shared, since a callback may end its listener.
    inline static rt::Event* dispatching_ = nullptr;

    inline static std::unordered_map<unsigned, bool> keys_;
    inline static bool alt_ = false;
    inline static bool ctrl_ = false;
    inline static bool shift_ = false;
};

} // namespace orvane
