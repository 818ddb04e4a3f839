/*
 * Builds request values; nothing is sent or checked here. The factories start from the defaults
 * (GET, no headers, no time-out), and header and timeout return the request itself so that calls
 * can be chained.
 */
#include "runtime/net/HttpRequest.h"

#include <nlohmann/json.hpp>

namespace rt {

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::postForm(std::string url, const FormBody& form) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = form.str();
    r.headers.emplace_back("Content-Type", FormBody::contentType);
    return r;
}

HttpRequest HttpRequest::postJson(std::string url, const nlohmann::ordered_json& json) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = json.dump();
    r.headers.emplace_back("Content-Type", "application/json");
    return r;
}

HttpRequest& HttpRequest::header(std::string name, std::string value) {
    // A name added twice stays twice: a Content-Type given here joins the one from postForm and
    // does not replace it.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::timeout(double ms) {
    timeoutMs = ms;
    return *this;
}

} // namespace rt
