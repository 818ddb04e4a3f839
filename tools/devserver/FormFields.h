// The fields of a form-encoded body (or query), decoded strictly: a broken percent escape or text that
// is not UTF-8 refuses the whole request with "request.invalidData". A repeated name keeps its last value.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class FormFields {
public:
    static FormFields parse(std::string_view body);

    const std::string* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Absent and empty both give the fallback.
    std::string text(std::string_view name, std::string_view fallback = {}) const;
    // A decimal integer; absent or empty gives nullopt, anything else that is not one refuses the request.
    std::optional<std::int64_t> integer(std::string_view name) const;
    // "true" or "1"; absent gives the fallback, anything else is false.
    bool flag(std::string_view name, bool fallback) const;

    void set(std::string name, std::string value) { fields_[std::move(name)] = std::move(value); }
    // Every field, by name.
    const std::map<std::string, std::string, std::less<>>& all() const { return fields_; }

    static bool isUtf8(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> fields_;
};

} // namespace devserver
