/*
 * Compares address text: 127.* and ::1 match, and one mapped form.
 */
#include "devserver/Loopback.h"

namespace devserver {

bool Loopback::is(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address.rfind("127.", 0) == 0 || address == "::ffff:127.0.0.1";
}

} // namespace devserver
