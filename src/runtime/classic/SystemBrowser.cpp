/*
 * Checks an address and hands it to the opener that was set, or to SDL when there is none. open()
 * runs isAllowed() first, so both get only addresses that pass.
 */
#include "runtime/classic/SystemBrowser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

constexpr std::size_t kMaxLength = 8192;

SystemBrowser::Opener& openerSlot() {
    static SystemBrowser::Opener opener;
    return opener;
}

} // namespace

bool SystemBrowser::isAllowed(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.size() > kMaxLength)
        return false;
    // The length check above keeps this index in range. Letter case in the scheme does not matter.
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    // Characters no address holds unencoded, which a browser or the system could read otherwise.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F || c == '\\' || c == '"' || c == '`';
        }))
        return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host follows the last '@'. With "u@h:1/x" after the scheme, the authority is "u@h:1" and
    // this part "h:1"; ":1" alone is refused.
    const std::string_view host =
        authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

bool SystemBrowser::open(const std::string& url) {
    if (!isAllowed(url))
        return false;
    if (const Opener& opener = openerSlot())
        return opener(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

void SystemBrowser::setOpener(Opener opener) {
    openerSlot() = std::move(opener);
}

} // namespace rt
