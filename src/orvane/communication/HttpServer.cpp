/*
 * Sends each REST call as an HTTP POST with the verb in a form field, and turns whatever comes
 * back into an envelope for Server::receive. Failed exchanges and unreadable replies become error
 * envelopes too, so one place decides how the caller's promise settles. With root true, such a
 * failure therefore resolves with its {error} envelope instead of rejecting.
 */
#include "orvane/communication/HttpServer.h"

#include "orvane/Err.h"
#include "orvane/communication/Http.h"
#include "orvane/log/Log.h"
#include "orvane/utils/ObjectUtils.h"

#include <cctype>
#include <exception>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.communication.HttpServer"));
    return log;
}

Value failedEnvelope() {
    return Value{{"error", {{"message", Err::REQUEST_FAILED}}}};
}

} // namespace

HttpServer::HttpServer(std::string url, Value params) : Server(std::move(params)), url(std::move(url)) {}

std::string HttpServer::join(const std::string& url, const std::string& uri) {
    const std::string joined = url + uri;
    std::string out;
    out.reserve(joined.size());
    for (char c : joined) {
        if (c == '/' && !out.empty() && out.back() == '/' && (out.size() < 2 || out[out.size() - 2] != ':'))
            continue;
        out += c;
    }
    return out;
}

Value HttpServer::body(const std::string& method, const Value& params) const {
    std::string verb = method;
    for (char& c : verb)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Value fields = Value{{"method", verb}};
    ObjectUtils::extend(true, fields, defaultParams, params.is_object() ? params : Value::object());
    // Set after the merge, so it replaces an amf value from the defaults or the caller.
    if (amf)
        fields["amf"] = 1;
    return fields;
}

Promise<Value> HttpServer::request(const std::string& method, const std::string& uri, Value& params, unsigned timeout,
                                   bool root) {
    if (params.is_object()) {
        // Changes the caller's own object, at the top level only. erase returns the next position,
        // so the iterator advances only when nothing was removed.
        for (auto it = params.begin(); it != params.end();) {
            if (it->is_null())
                it = params.erase(it);
            else
                ++it;
        }
    }
    Deferred<Value> done;
    // Copied because amf is public and could change before the reply arrives. The handlers do not
    // capture this, so they can run after the server is gone.
    const bool asAmf = amf;
    Http::request("POST", join(url, uri), body(method, params), asAmf, timeout)
        .then(
            [done, root, asAmf](const Value& reply) {
                Value envelope;
                if (asAmf || !reply.is_string()) {
                    envelope = reply;
                } else {
                    // parse throws on text that is not JSON, an empty reply included.
                    try {
                        envelope = Value::parse(reply.get_ref<const std::string&>());
                    } catch (const std::exception&) {
                        envelope = Value{{"error", {{"message", Err::REQUEST_INVALID_DATA}}}};
                    }
                }
                receive(done, envelope, root);
            },
            [done, root, uri](const Reason& reason) {
                log().warn("request: failed", uri, reason.message());
                receive(done, failedEnvelope(), root);
            });
    return done.promise();
}

} // namespace orvane
