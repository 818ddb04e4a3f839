// What one HTTP request ended with: either a transport error (no status) or a status with the
// headers and body of the final response.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// Why a request got no HTTP answer. An HTTP error status (403, 500) is not one of these.
enum class HttpError {
    None,
    InvalidRequest, // bad address, unsupported scheme, a header with a line break
    Resolve,        // host name not found
    Connect,        // connection refused or unreachable
    Certificate,    // the server's certificate failed verification
    Tls,            // any other TLS failure
    Timeout,        // the request's time-out ran out
    Transfer,       // the connection failed during the exchange
};

const char* httpErrorName(HttpError error);

struct HttpResponse {
    int status = 0; // 0 when error is set
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string url; // the address finally answered, after redirects
    HttpError error = HttpError::None;
    std::string errorText;

    bool transportOk() const { return error == HttpError::None; }
    // An answer with a 2xx status.
    bool success() const { return error == HttpError::None && status >= 200 && status < 300; }
    // First header of that name, compared without case; null when absent.
    const std::string* header(std::string_view name) const;
};

} // namespace rt
