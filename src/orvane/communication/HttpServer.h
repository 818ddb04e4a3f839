// The REST transport over HTTP: every request is a form POST to url + uri carrying the verb as
// `method`, the default fields (the session id), the caller's fields and amf=1 when AMF3 replies are
// asked for; the reply envelope is unwrapped by Server::receive. A failed exchange reads as the
// envelope {error: {message: "request.failed"}}, a reply that is not JSON as "request.invalidData".
#pragma once

#include "orvane/communication/Server.h"

#include <string>

namespace orvane {

class HttpServer : public Server {
public:
    explicit HttpServer(std::string url, Value params = nullptr);

    const std::string url;
    bool amf = false;

    using Server::request;
    Promise<Value> request(const std::string& method, const std::string& uri, Value& params, unsigned timeout = 0,
                           bool root = false) override;

    // url + uri with every "//" not after a ":" made one "/".
    static std::string join(const std::string& url, const std::string& uri);
    // {method: the verb in upper case} deep-merged with the defaults, the fields and amf=1.
    Value body(const std::string& method, const Value& params) const;
};

} // namespace orvane
