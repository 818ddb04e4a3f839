/*
 * Holds the default fields for REST transports and settles a request from its reply envelope. The
 * short request overload calls the virtual one, so it reaches the derived transport.
 */
#include "orvane/communication/Server.h"

#include "orvane/Err.h"
#include "orvane/utils/JSONUtils.h"

namespace orvane {

Server::Server(Value params) : defaultParams(params.is_object() ? std::move(params) : Value::object()) {}

Promise<Value> Server::request(const std::string&, const std::string&, Value&, unsigned, bool) {
    return Promise<Value>::rejectedWith(Err::ABSTRACT);
}

Promise<Value> Server::request(const std::string& method, const std::string& uri) {
    // Lives only until the call returns, so an override must not keep a reference to its params.
    Value none = Value::object();
    return request(method, uri, none);
}

void Server::receive(const Deferred<Value>& deferred, const Value& json, bool root) {
    if (root) {
        deferred.resolve(json);
        return;
    }
    if (json.is_object()) {
        // Data wins when both data and error are present.
        if (const auto data = json.find("data"); data != json.end()) {
            deferred.resolve(*data);
            return;
        }
        // An error of null counts as none. An error that is plain text becomes the message itself,
        // without params.
        if (const auto error = json.find("error"); error != json.end() && !error->is_null()) {
            if (error->is_object()) {
                const auto message = error->find("message");
                const auto params = error->find("params");
                deferred.reject(Err(message != error->end() ? JSONUtils::toText(*message) : std::string(),
                                    params != error->end() ? *params : Value()));
            } else {
                deferred.reject(Err(JSONUtils::toText(*error)));
            }
            return;
        }
    }
    deferred.reject(Err(Err::REQUEST_NODATA_NOERROR));
}

} // namespace orvane
