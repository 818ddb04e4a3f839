// Why one HTTP exchange failed: its type ("error", "timeout", "ioError", "securityError", "data_null",
// "bad_amf"), a text for the log and, for an answer with a failing status, that status and its body.
// The type is also the error's code.
#pragma once

#include "orvane/Err.h"

#include <string>
#include <string_view>

namespace orvane {

class HttpErrorEvent : public Err {
public:
    static constexpr std::string_view ERROR = "error";
    static constexpr std::string_view TIMEOUT = "timeout";
    static constexpr std::string_view IO_ERROR = "ioError";
    static constexpr std::string_view SECURITY_ERROR = "securityError";
    static constexpr std::string_view DATA_NULL = "data_null";
    static constexpr std::string_view BAD_AMF = "bad_amf";

    HttpErrorEvent(std::string_view type, std::string text, int status = 0, std::string body = {});

    const std::string& type() const { return message(); }
    const std::string& text() const { return text_; }
    // 0 when no answer came.
    int status() const { return status_; }
    const std::string& body() const { return body_; }

private:
    std::string text_;
    int status_;
    std::string body_;
};

} // namespace orvane
