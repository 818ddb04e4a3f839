/*
 * Wraps a route's handler so that it runs only after the whole body has been read within the
 * limit. Refusals share one path that sets the status and marks the connection for closing.
 * httplib takes the first route that matches, so refuseOthers, whose patterns match every path,
 * has to be called after the real routes are added.
 */
#include "devserver/BodyLimit.h"

#include "devserver/ConnectionGate.h"

namespace devserver {

httplib::Server::HandlerWithContentReader BodyLimit::reading(std::size_t limit, Handler handler) {
    return [limit, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
        ConnectionGate::Connection* connection = ConnectionGate::current();
        const auto refuse = [&](int status) {
            // Body bytes may still be unread, and on a kept connection they would be taken for the
            // next request.
            if (connection)
                connection->closeAfterReply = true;
            res.status = status;
        };
        if (connection && connection->bodyRefused)
            return refuse(413);
        if (req.is_multipart_form_data())
            return refuse(415);
        std::string body;
        bool over = false;
        const bool read = reader([&](const char* data, std::size_t n) {
            // Subtracting cannot wrap, since body never grows past limit, whereas adding n to the
            // size could overflow. With a limit of 10 and 8 bytes held, 2 more fit and 3 are
            // refused.
            if (n > limit - body.size()) {
                over = true;
                return false;
            }
            body.append(data, n);
            return true;
        });
        // Tested before read, because stopping the reader makes it report failure too, and an
        // oversized body would then get 400.
        if (over || res.status == 413)
            return refuse(413);
        if (!read)
            return refuse(400);
        handler(req, body, res);
    };
}

void BodyLimit::refuseOthers(httplib::Server& http, std::size_t limit) {
    const auto notFound =
        reading(limit, [](const httplib::Request&, const std::string&, httplib::Response& res) { res.status = 404; });
    http.Post(".*", notFound);
    http.Put(".*", notFound);
    http.Patch(".*", notFound);
    http.Delete(".*", notFound);
}

} // namespace devserver
