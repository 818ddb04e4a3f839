// A form-encoded request body: key=value pairs joined by "&", each side percent-encoded with only
// the RFC 3986 unreserved characters left as they are (a space becomes "%20").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

class FormBody {
public:
    FormBody() = default;

    FormBody& add(std::string_view key, std::string_view value);

    const std::string& str() const { return text_; }
    bool empty() const { return text_.empty(); }

    static std::string encode(std::string_view text);
    static void encodeTo(std::string& out, std::string_view text);
    // '+' is a blank. A broken escape ("%4", "%zz") gives nothing when strict, and stays as it is
    // written otherwise.
    static std::optional<std::string> decode(std::string_view text, bool strict);

    static constexpr const char* contentType = "application/x-www-form-urlencoded";

private:
    std::string text_;
};

} // namespace rt
