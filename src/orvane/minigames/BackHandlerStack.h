// Routes the back key (and Escape) to the newest closable thing on screen: dialogs push their close
// function and callouts their hide, and each removes its own when it leaves. Ahead of the device
// service's own listener; when the stack is empty or disabled the key goes on to the device.
#pragma once

#include "runtime/signal/Signal.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace rt {
class DeviceExtension;
}

namespace orvane {

class MiniGame;

class BackHandlerStack {
public:
    // A handler is known by its pointer, so that the one pushed can be popped and removed.
    using Handler = std::shared_ptr<const std::function<void()>>;

    static constexpr int KEY_PRIORITY = 1;
    static constexpr unsigned ESCAPE_KEY = 27;

    static Handler handler(std::function<void()> fn) {
        return std::make_shared<const std::function<void()>>(std::move(fn));
    }

    // Listens to the keys of the game's device stage.
    explicit BackHandlerStack(MiniGame& game);
    ~BackHandlerStack();
    BackHandlerStack(const BackHandlerStack&) = delete;
    BackHandlerStack& operator=(const BackHandlerStack&) = delete;

    bool enabled = true;

    // On top; the same handler may be pushed more than once.
    void add(Handler fn);
    // The top handler when fn is none or is the top one; otherwise nothing.
    void pop(const Handler& fn = nullptr);
    // The upper occurrence of fn, wherever it stands; nothing when absent.
    void remove(const Handler& fn);
    std::size_t size() const { return stack_.size(); }

private:
    bool onKeyDown(unsigned keyCode);

    std::shared_ptr<rt::DeviceExtension> stage_;
    rt::SlotId listener_ = 0;
    std::vector<Handler> stack_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
