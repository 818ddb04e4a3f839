/*
 * Turns one call into one HTTP exchange and settles one promise with its outcome. The method and
 * address are checked first, then the data becomes a query or a body, and only then are the timer
 * armed and the request sent. The timer and the reply handler share an Exchange whose finished
 * flag lets whichever comes first settle the promise. Problems met on the way, exceptions while
 * the body is built or sent included, are turned into rejections. The address helpers work on text
 * alone and look up no host.
 */
#include "orvane/communication/Http.h"

#include "orvane/communication/HttpErrorEvent.h"
#include "orvane/log/Log.h"
#include "orvane/promise/Deferred.h"
#include "orvane/utils/JSONUtils.h"
#include "runtime/loop/Loop.h"
#include "runtime/net/Amf3Decoder.h"
#include "runtime/net/FormBody.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/UrlPrefix.h"

#include <cctype>
#include <exception>
#include <memory>
#include <optional>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.communication.Http"));
    return log;
}

// Any other method, such as "DELETE", gives no value, which request turns into a rejection before
// anything is sent. The cast to unsigned char is needed because toupper is undefined for negative
// char values.
std::optional<rt::HttpMethod> methodOf(std::string_view method) {
    std::string upper(method);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "GET")
        return rt::HttpMethod::Get;
    if (upper == "POST")
        return rt::HttpMethod::Post;
    if (upper == "PUT")
        return rt::HttpMethod::Put;
    return std::nullopt;
}

// An empty decoded value: null, false, 0 or the empty text.
bool isEmptyValue(const Value& value) {
    // An object or a list counts as an answer even with nothing in it, and so does the text "0".
    return value.is_null() || (value.is_boolean() && !value.get<bool>()) || (value.is_number() && value == 0) ||
           (value.is_string() && value.get_ref<const std::string&>().empty());
}

// What the platform reports for an exchange that got no usable answer.
HttpErrorEvent failureOf(const rt::HttpResponse& reply) {
    // Only an exchange that did get an answer carries a status and body: a 404 becomes an ioError
    // with the text "HTTP 404" and the reply's body. The other cases leave the status at 0.
    switch (reply.error) {
    case rt::HttpError::None:
        return HttpErrorEvent(HttpErrorEvent::IO_ERROR, "HTTP " + std::to_string(reply.status), reply.status,
                              reply.body);
    case rt::HttpError::InvalidRequest:
        return HttpErrorEvent(HttpErrorEvent::ERROR, reply.errorText);
    case rt::HttpError::Certificate:
    case rt::HttpError::Tls:
        return HttpErrorEvent(HttpErrorEvent::SECURITY_ERROR, rt::httpErrorName(reply.error));
    default:
        return HttpErrorEvent(HttpErrorEvent::IO_ERROR, rt::httpErrorName(reply.error));
    }
}

// One exchange in flight: settled once, by the reply or by its own time-out.
struct Exchange {
    // Held strongly by the reply handler and weakly by the timer. Whoever settles done must first
    // find finished false and set it, so that a second outcome is dropped.
    Deferred<Value> done;
    bool finished = false;
    rt::TimerId timer = 0;
    rt::Loop* loop = nullptr;

    void stopTimer() {
        // A timer id of 0 means that none is running, which makes a repeated call harmless.
        if (timer && loop)
            loop->clearTimer(timer);
        timer = 0;
    }
};

} // namespace

std::string Http::fieldText(const Value& value) {
    if (value.is_object() || value.is_array())
        return value.dump(-1, ' ', false, Value::error_handler_t::replace);
    return JSONUtils::toText(value);
}

// Data that is not an object gives the same text as an object without fields.
std::string Http::formBody(const Value& fields) {
    rt::FormBody form;
    if (fields.is_object()) {
        for (const auto& [name, value] : fields.items()) {
            if (!value.is_null())
                form.add(name, fieldText(value));
        }
    }
    return form.str();
}

bool Http::isLoopbackHost(std::string_view host) {
    std::string lower(host);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost" || lower == "[::1]")
        return true;
    // 127.a.b.c written as four decimal numbers up to 255; nothing shorter or longer.
    int parts = 0;
    std::size_t start = 0;
    while (start <= lower.size()) {
        std::size_t end = lower.find('.', start);
        if (end == std::string::npos)
            end = lower.size();
        const std::string_view part = std::string_view(lower).substr(start, end - start);
        // The limit of three digits keeps number at 999 or less, so the sum below cannot overflow.
        if (part.empty() || part.size() > 3)
            return false;
        int number = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return false;
            number = number * 10 + (c - '0');
        }
        if (number > 255 || (parts == 0 && number != 127))
            return false;
        ++parts;
        start = end + 1;
    }
    return parts == 4;
}

// Splits the address by hand into scheme, host and port. For "localhost:80@other" before the path,
// the host is "other", so plain http to it is Insecure. The port is checked for digits only, not
// for its range, and a bare ":" counts as an empty port.
Http::UrlPolicy Http::urlPolicy(std::string_view url) {
    const bool https = rt::startsWithNoCase(url, "https://");
    if (!https && !rt::startsWithNoCase(url, "http://"))
        return UrlPolicy::Invalid;
    const std::string_view rest = url.substr(https ? 8 : 7);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // What stands before an "@" is a user name; the host follows the last one.
    const std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view port;
    // A bracketed IPv6 host contains colons itself, so the port is searched for after the "]":
    // "[::1]:8080" gives the host "[::1]" and the port ":8080". Without brackets the first colon
    // ends the host, so "::1" has an empty host and is Invalid.
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return UrlPolicy::Invalid;
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
    } else {
        const std::size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
    }
    if (host.empty())
        return UrlPolicy::Invalid;
    if (!port.empty()) {
        // Reached with another character when text directly follows the bracket, as in "[::1]x".
        if (port.front() != ':')
            return UrlPolicy::Invalid;
        for (char c : port.substr(1)) {
            if (c < '0' || c > '9')
                return UrlPolicy::Invalid;
        }
    }
    return https || isLoopbackHost(host) ? UrlPolicy::Allowed : UrlPolicy::Insecure;
}

std::string Http::resolveUnder(std::string_view folder, std::string_view reference) {
    const std::size_t scheme = reference.find("://");
    if (scheme != std::string_view::npos && reference.find_first_of("/?#") == scheme + 1)
        return std::string(reference);
    const std::size_t cut = folder.find_first_of("?#");
    std::string base(folder.substr(0, cut));
    if (!reference.empty() && reference.front() == '/') {
        const std::size_t hostAt = base.find("://");
        const std::size_t path = base.find('/', hostAt == std::string::npos ? 0 : hostAt + 3);
        if (path != std::string::npos)
            base.resize(path);
        return base + std::string(reference);
    }
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + std::string(reference);
}

Promise<Value> Http::request(std::string_view method, const std::string& url, const Value& data, bool amf,
                             unsigned timeout) {
    if (DEBUG_LOG_REQUESTS)
        log().debug("request:", method, url, data, timeout);

    const std::optional<rt::HttpMethod> verb = methodOf(method);
    if (!verb) {
        log().error("request: load failed", "unsupported method", method);
        return Promise<Value>::rejectedWith(HttpErrorEvent(HttpErrorEvent::ERROR, "unsupported method"));
    }
    // Has to stay ahead of the send below, because this is the one place where request refuses an
    // address.
    switch (urlPolicy(url)) {
    case UrlPolicy::Allowed:
        break;
    case UrlPolicy::Insecure:
        log().error("request: SecurityErrorEvent", "plain http is only for this machine");
        return Promise<Value>::rejectedWith(
            HttpErrorEvent(HttpErrorEvent::SECURITY_ERROR, "plain http is only for this machine"));
    case UrlPolicy::Invalid:
        log().error("request: load failed", "not an http or https address");
        return Promise<Value>::rejectedWith(HttpErrorEvent(HttpErrorEvent::ERROR, "not an http or https address"));
    }

    rt::HttpRequest request;
    request.method = *verb;
    request.url = url;
    try {
        if (data.is_string()) {
            request.body = data.get<std::string>();
        } else if (data.is_object()) {
            // Works on a copy, so the caller's object never gains the amf field. A value the
            // caller gave for amf is kept.
            Value fields = data;
            if (amf && !fields.contains("amf"))
                fields["amf"] = 1;
            std::string form = formBody(fields);
            if (*verb == rt::HttpMethod::Get) {
                if (!form.empty())
                    request.url += (url.find('?') == std::string::npos ? "?" : "&") + form;
            } else {
                request.body = std::move(form);
            }
        } else if (!data.is_null()) {
            request.body = fieldText(data);
        }
    } catch (const std::exception& e) {
        log().error("request: load failed", e.what());
        return Promise<Value>::rejectedWith(HttpErrorEvent(HttpErrorEvent::ERROR, e.what()));
    }
    // Set for POST and PUT whatever the data was, a raw text or no body included.
    if (*verb != rt::HttpMethod::Get)
        request.header("Content-Type", rt::FormBody::contentType);

    rt::Loop& loop = rt::Loop::current();
    auto exchange = std::make_shared<Exchange>();
    exchange->loop = &loop;
    if (timeout > 0) {
        // A weak pointer keeps a waiting timer from prolonging the life of an exchange that the
        // client has already let go.
        std::weak_ptr<Exchange> weak = exchange;
        exchange->timer = loop.setTimeout(timeout, [weak] {
            auto self = weak.lock();
            if (!self || self->finished)
                return;
            // The timer has just fired, so its id is forgotten. finished is set before the
            // rejection, so code run by it already sees the exchange as closed.
            self->timer = 0;
            self->finished = true;
            log().warn("request: timeout");
            self->done.reject(HttpErrorEvent(HttpErrorEvent::TIMEOUT, "no answer in time"));
        });
    }
    try {
        // The handler owns the exchange until the reply comes. A time-out does not cancel the
        // send; the reply may still arrive and ends in the branch below.
        loop.attached<rt::HttpClient>().send(std::move(request), [exchange, amf](rt::HttpResponse reply) {
            if (exchange->finished) {
                log().debug("request: complete after timeout");
                return;
            }
            exchange->finished = true;
            exchange->stopTimer();
            if (!reply.success()) {
                HttpErrorEvent failure = failureOf(reply);
                if (failure.type() == HttpErrorEvent::SECURITY_ERROR)
                    log().error("request: SecurityErrorEvent", failure.text());
                else if (failure.type() == HttpErrorEvent::ERROR)
                    log().error("request: load failed", failure.text());
                else
                    log().error("request: IOErrorEvent", failure.text());
                exchange->done.reject(std::move(failure));
                return;
            }
            // An AMF3 body is binary, so the log line shows a marker instead of it.
            if (DEBUG_LOG_RESPONSES)
                log().debug("response:", reply.status, amf ? std::string("(amf)") : reply.body);
            // Plain text is passed on as it is, and an empty body resolves with the empty text.
            // Only the AMF3 path below rejects empty values.
            if (!amf) {
                exchange->done.resolve(Value(std::move(reply.body)));
                return;
            }
            Value decoded;
            try {
                decoded = rt::Amf3Decoder().decode(reply.body);
            } catch (const std::exception& e) {
                log().warn("request: bad amf", e.what());
                exchange->done.reject(HttpErrorEvent(HttpErrorEvent::BAD_AMF, e.what()));
                return;
            }
            if (isEmptyValue(decoded)) {
                log().warn("request: amf data null");
                exchange->done.reject(HttpErrorEvent(HttpErrorEvent::DATA_NULL, "empty reply"));
                return;
            }
            exchange->done.resolve(std::move(decoded));
        });
    } catch (const std::exception& e) {
        // The send threw, so the timer must not settle this exchange later. The caller gets a
        // separate, already rejected promise, and done is never handed out.
        exchange->finished = true;
        exchange->stopTimer();
        log().error("request: load failed", e.what());
        return Promise<Value>::rejectedWith(HttpErrorEvent(HttpErrorEvent::ERROR, e.what()));
    }
    return exchange->done.promise();
}

} // namespace orvane
