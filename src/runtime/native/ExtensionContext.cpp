#include "runtime/native/ExtensionContext.h"

namespace rt {

namespace {

ExtensionContext::Factory& factorySlot() {
    static ExtensionContext::Factory factory;
    return factory;
}

} // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::create(const std::string& extensionId) {
    const auto& factory = factorySlot();
    return factory ? factory(extensionId) : nullptr;
}

void ExtensionContext::setFactory(Factory factory) {
    factorySlot() = std::move(factory);
}

} // namespace rt
