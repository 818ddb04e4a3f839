// Opens web addresses in the system's browser: https addresses only (checked here, handed to SDL,
// no shell). Tests replace the opener.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace rt {

class SystemBrowser {
public:
    using Opener = std::function<bool(const std::string& url)>;

    SystemBrowser() = delete;

    // An absolute https address with a host and no control characters or spaces.
    static bool isAllowed(std::string_view url);
    // False for a refused address or when the system could not open it.
    static bool open(const std::string& url);
    // Null restores SDL's opener.
    static void setOpener(Opener opener);
};

} // namespace rt
