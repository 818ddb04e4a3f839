// One HTTP exchange on the current loop's shared client: a form-encoded body (a plain-object field as
// its JSON text) or a text sent as it is, the reply's text or its decoded AMF3 value, and an own
// time-out after which a late reply is only logged. Every failure rejects with an HttpErrorEvent.
// Only https addresses, and plain http to this machine, are ever contacted.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <string>
#include <string_view>

namespace orvane {

class Http {
public:
    // Debug lines of each request and of each reply; off unless a debug host turns them on. Both pass
    // through the log's secret masking like every line.
    static inline bool DEBUG_LOG_REQUESTS = false;
    static inline bool DEBUG_LOG_RESPONSES = false;

    enum class UrlPolicy { Allowed, Insecure, Invalid };

    // method: "GET", "POST" or "PUT" (any case). data: null for no body, a text sent unchanged, or an
    // object of fields (null fields left out; with GET they go into the query). amf asks for the field
    // amf=1 and decodes the reply as AMF3. timeout in ms, 0 for none.
    static Promise<Value> request(std::string_view method, const std::string& url, const Value& data = nullptr,
                                  bool amf = false, unsigned timeout = 0);

    // https anywhere, http only to a loopback host; anything else, or an address that does not parse,
    // is invalid.
    static UrlPolicy urlPolicy(std::string_view url);
    static bool isAllowedUrl(std::string_view url) { return urlPolicy(url) == UrlPolicy::Allowed; }
    // "localhost", "[::1]" or 127.a.b.c in four decimal parts.
    static bool isLoopbackHost(std::string_view host);
    // An address named relative to a folder: one with a scheme as it is, "/path" on the folder's
    // host, any other below the folder ("action/payment" under "https://h/rest" is
    // "https://h/rest/action/payment"). The folder's query and fragment are dropped.
    static std::string resolveUnder(std::string_view folder, std::string_view reference);

    // The text of one field value: a text as it is, a number in decimal, true or false, an object or
    // a list as its JSON text.
    static std::string fieldText(const Value& value);
    // The fields of an object form-encoded, in order, null fields left out.
    static std::string formBody(const Value& fields);
};

} // namespace orvane
