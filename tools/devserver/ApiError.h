// A refusal of a request: the error code the client reads (with optional params), thrown by the handlers
// and turned into the reply's error object. Nothing of a refused request's transaction is kept.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace devserver {

class ApiError : public std::runtime_error {
public:
    explicit ApiError(const std::string& code, nlohmann::ordered_json params = nullptr)
        : std::runtime_error(code), code_(code), params_(std::move(params)) {}

    const std::string& code() const { return code_; }
    const nlohmann::ordered_json& params() const { return params_; }

private:
    std::string code_;
    nlohmann::ordered_json params_;
};

} // namespace devserver
