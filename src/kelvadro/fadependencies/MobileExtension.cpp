/*
 * Shares one native context between instances and forwards its status events while each instance
 * lives.
 */
#include "kelvadro/fadependencies/MobileExtension.h"

#include "kelvadro/fadependencies/MobileEvent.h"

#include <stdexcept>

namespace kelvadro {

std::shared_ptr<rt::ExtensionContext>& MobileExtension::context() {
    static std::shared_ptr<rt::ExtensionContext> context;
    return context;
}

MobileExtension::MobileExtension() {
    auto& shared = context();
    if (!shared) {
        try {
            shared = rt::ExtensionContext::create(EXTENSION_ID);
        } catch (...) {
            // A create that throws ends like one that returns null, and the next construction
            // tries again.
            shared = nullptr;
        }
        if (!shared)
            throw std::runtime_error("Mobile extension is not supported on this platform.");
    }
    context_ = shared;
    listener_ = context_->addStatusListener([this](const std::string& code, const std::string& level) {
        MobileEvent event(code, level);
        dispatchEvent(event);
    });
}

MobileExtension::~MobileExtension() {
    // The listener captures this, so it must go before the object does.
    context_->removeStatusListener(listener_);
}

void MobileExtension::init() {
    context_->call("init");
}

} // namespace kelvadro
