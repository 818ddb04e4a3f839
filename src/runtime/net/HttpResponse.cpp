/*
 * Turns a transport error into a fixed name and finds a header by walking the list in the order it
 * was filled.
 */
#include "runtime/net/HttpResponse.h"

#include <strings.h>

namespace rt {

const char* httpErrorName(HttpError error) {
    switch (error) {
    case HttpError::None:
        return "none";
    case HttpError::InvalidRequest:
        return "invalidRequest";
    case HttpError::Resolve:
        return "resolve";
    case HttpError::Connect:
        return "connect";
    case HttpError::Certificate:
        return "certificate";
    case HttpError::Tls:
        return "tls";
    case HttpError::Timeout:
        return "timeout";
    case HttpError::Transfer:
        return "transfer";
    }
    return "unknown";
}

const std::string* HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // With the sizes equal first, "Content" does not match "Content-Type", and the comparison
        // stays within name, which need not end in a NUL.
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return &value;
    }
    return nullptr;
}

} // namespace rt
