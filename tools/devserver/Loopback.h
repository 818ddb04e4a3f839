// Whether a peer address is this machine's own: the test routes answer no one else.
#pragma once

#include <string>

namespace devserver {

class Loopback {
public:
    static bool is(const std::string& address);
};

} // namespace devserver
