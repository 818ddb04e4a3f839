// The bridge to the maker's own native extension: one context for the process, its "init"
// function, and each status event it sends dispatched again as a MobileEvent.
#pragma once

#include "runtime/display/EventDispatcher.h"
#include "runtime/native/ExtensionContext.h"

#include <memory>

namespace kelvadro {

class MobileExtension : public rt::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.kelvadro.fadependencies";

    // Makes the process's context at the first construction; later instances share it. Throws
    // std::runtime_error "Mobile extension is not supported on this platform." without it.
    MobileExtension();
    ~MobileExtension() override;

    void init();

    static const std::shared_ptr<rt::ExtensionContext>& extContext() { return context(); }
    // Drops the process's context (tests).
    static void resetForTesting() { context().reset(); }

private:
    static std::shared_ptr<rt::ExtensionContext>& context();

    std::shared_ptr<rt::ExtensionContext> context_;
    rt::SlotId listener_ = 0;
};

} // namespace kelvadro
