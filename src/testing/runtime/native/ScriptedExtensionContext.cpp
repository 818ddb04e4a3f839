#include "testing/runtime/native/ScriptedExtensionContext.h"

#include "runtime/loop/Loop.h"

namespace rt {

void ScriptedExtensionContext::scriptStatus(std::string code, std::string level, double delayMs) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(delayMs, [this, life, code = std::move(code), level = std::move(level)] {
        if (!life.expired())
            dispatchStatus(code, level);
    });
}

} // namespace rt
