// Shared by the payment tests: the fields of a form-encoded body or query, as the server reads them.
#pragma once

#include <map>
#include <string>

namespace payment_testing {

// Pairs are cut at & and = before decoding, so encoded ones stay in the value: "a=1%262&b" gives a
// as "1&2" and b as "". The last of several equal keys wins.
inline std::map<std::string, std::string> decodeForm(const std::string& text) {
    auto decode = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A % without two characters after it is kept as it stands; two characters that start
            // with no hex digit make stoi throw.
            if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i] == '+' ? ' ' : s[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        fields[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

} // namespace payment_testing
