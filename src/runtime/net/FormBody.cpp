#include "runtime/net/FormBody.h"

namespace rt {

namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
} // namespace

void FormBody::encodeTo(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0F]);
        }
    }
}

std::string FormBody::encode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    encodeTo(out, text);
    return out;
}

FormBody& FormBody::add(std::string_view key, std::string_view value) {
    if (!text_.empty())
        text_.push_back('&');
    encodeTo(text_, key);
    text_.push_back('=');
    encodeTo(text_, value);
    return *this;
}

} // namespace rt
