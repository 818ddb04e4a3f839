// The native-extension core that several extensions need set up before use. This base is the
// "not available" core, whose set-up does nothing.
#pragma once

#include <memory>

namespace rt {

class NativeCore {
public:
    NativeCore() = default;
    virtual ~NativeCore() = default;
    NativeCore(const NativeCore&) = delete;
    NativeCore& operator=(const NativeCore&) = delete;

    virtual void initialize() {}

    static std::shared_ptr<NativeCore> shared();
    static void setShared(std::shared_ptr<NativeCore> core);
};

} // namespace rt
