// One HTTP request: method, address, headers, body and a time-out counted on the loop's clock.
#pragma once

#include "runtime/net/FormBody.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace rt {

enum class HttpMethod { Get, Post, Put };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url; // http:// or https:// only
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutMs = 0; // 0: no time-out

    static HttpRequest get(std::string url);
    static HttpRequest postForm(std::string url, const FormBody& form);
    // Throws nlohmann's type_error when a text of the value is not UTF-8.
    static HttpRequest postJson(std::string url, const nlohmann::ordered_json& json);

    HttpRequest& header(std::string name, std::string value);
    HttpRequest& timeout(double ms);
};

} // namespace rt
