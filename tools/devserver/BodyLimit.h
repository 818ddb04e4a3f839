// Request bodies read with a running size check, whatever their content type, framing or coding: the limit
// applies to the decoded body while it is read, and a request that passes it is refused (HTTP 413) as soon
// as it does, with its connection closed after the reply. Every route with a body goes through here.
#pragma once

#include <httplib.h>

#include <cstddef>
#include <functional>
#include <string>

namespace devserver {

class BodyLimit {
public:
    using Handler = std::function<void(const httplib::Request&, const std::string& body, httplib::Response&)>;

    static httplib::Server::HandlerWithContentReader reading(std::size_t limit, Handler handler);
    // POST, PUT, PATCH and DELETE on paths no route took: the body is read within the limit, then 404.
    static void refuseOthers(httplib::Server& http, std::size_t limit);
};

} // namespace devserver
