// Test double of the native-extension core: counts its set-ups and can be made to fail.
#pragma once

#include "runtime/native/NativeCore.h"

namespace rt {

class ScriptedNativeCore : public NativeCore {
public:
    void initialize() override;

    void setFailing(bool failing) { failing_ = failing; }
    int initializations() const { return initializations_; }

private:
    bool failing_ = false;
    int initializations_ = 0;
};

} // namespace rt
