// The context of one native extension by its id: calls to its native functions and the status
// events it sends (a code and a level text), delivered as loop events. Nothing is available unless
// a factory is set: create() then answers none.
#pragma once

#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {

class ExtensionContext {
public:
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
    using Factory = std::function<std::shared_ptr<ExtensionContext>(const std::string& extensionId)>;

    ExtensionContext() = default;
    virtual ~ExtensionContext() = default;
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    virtual void call(const std::string& function) = 0;
    SlotId addStatusListener(StatusListener listener) { return status_.add(std::move(listener)); }
    void removeStatusListener(SlotId id) { status_.remove(id); }
    std::size_t statusListenerCount() const { return status_.numListeners(); }

    // The context of the extension, or none when this platform lacks it.
    static std::shared_ptr<ExtensionContext> create(const std::string& extensionId);
    static void setFactory(Factory factory);

protected:
    // Runs the listeners now; contexts call it from a loop event.
    void dispatchStatus(const std::string& code, const std::string& level) { status_.dispatch(code, level); }

private:
    Signal<const std::string&, const std::string&> status_;
};

} // namespace rt
