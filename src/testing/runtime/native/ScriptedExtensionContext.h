// Test double of a native extension's context: records the native functions called and sends
// any status event on the loop's clock.
#pragma once

#include "runtime/native/ExtensionContext.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

class ScriptedExtensionContext : public ExtensionContext {
public:
    explicit ScriptedExtensionContext(std::string extensionId = {}) : extensionId_(std::move(extensionId)) {}

    void call(const std::string& function) override { calls_.push_back(function); }

    // delayMs later on the current loop, the status event reaches the listeners of that moment.
    void scriptStatus(std::string code, std::string level, double delayMs = 0);

    const std::string& extensionId() const { return extensionId_; }
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::string extensionId_;
    std::vector<std::string> calls_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
