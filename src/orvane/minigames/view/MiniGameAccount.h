// The member's account as the shell's screens read it: the signal it raises whenever the member was
// read or changed, and the premium balance. The currency badges follow it; whoever owns the member
// record gives the UI host an account over it.
#pragma once

#include "runtime/signal/Signal.h"

#include <cstdint>

namespace orvane {

class MiniGameAccount {
public:
    MiniGameAccount() = default;
    virtual ~MiniGameAccount() = default;
    MiniGameAccount(const MiniGameAccount&) = delete;
    MiniGameAccount& operator=(const MiniGameAccount&) = delete;

    virtual rt::Signal<>& signalChanged() = 0;
    virtual std::uint32_t premium() const = 0;
};

} // namespace orvane
