/*
 * Compares byte by byte and lowers only text, so a capital letter in the prefix can never match.
 */
#include "runtime/net/UrlPrefix.h"

#include <cctype>

namespace rt {

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerPrefix[i])
            return false;
    }
    return true;
}

} // namespace rt
