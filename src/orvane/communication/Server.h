// The base of the REST transports: the fields added to every request, and how a reply envelope
// ({data} or {error: {message, params}}) settles the request.
#pragma once

#include "orvane/promise/Deferred.h"
#include "orvane/utils/Value.h"

#include <string>

namespace orvane {

class Server {
public:
    explicit Server(Value params = nullptr);
    virtual ~Server() = default;

    // Added to every request; an empty object when none were given.
    Value defaultParams;

    // One request; the caller's null fields are removed from params itself. Resolves with the
    // envelope's data, or with the whole envelope when root. The base rejects with "abstract".
    virtual Promise<Value> request(const std::string& method, const std::string& uri, Value& params,
                                   unsigned timeout = 0, bool root = false);
    Promise<Value> request(const std::string& method, const std::string& uri);

protected:
    // root: the whole envelope, whatever it holds. Else its data when present (null included), or
    // its error as an Err of the error's message and params ("request.nodata.noerror" without one).
    static void receive(const Deferred<Value>& deferred, const Value& json, bool root = false);
};

} // namespace orvane
