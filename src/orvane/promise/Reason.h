// Why a promise was rejected: a text code ("cancelled", "notReady"), an error object (any
// std::exception, such as a CancellationError), or nothing.
#pragma once

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace orvane {

class Reason {
public:
    Reason() = default;
    Reason(std::string code) : kind_(Kind::TEXT), text_(std::move(code)) {}
    Reason(const char* code) : Reason(std::string(code ? code : "")) {}
    Reason(std::string_view code) : Reason(std::string(code)) {}
    // Keeps the error object itself, so its own type stays reachable through as<E>().
    template <class E>
    requires std::derived_from<std::remove_cvref_t<E>, std::exception> Reason(E&& error)
        : Reason(std::make_exception_ptr(std::forward<E>(error))) {}
    explicit Reason(std::exception_ptr error);

    // The reason for what is being thrown, inside a catch block: a thrown Reason or text stays
    // what it is, anything else is kept as an error object.
    static Reason fromCurrentException();

    bool isAbsent() const { return kind_ == Kind::ABSENT; }
    bool isText() const { return kind_ == Kind::TEXT; }
    bool isError() const { return kind_ == Kind::ERROR; }

    // The code of a text reason; empty otherwise.
    const std::string& text() const { return text_; }
    // The error object of an error reason; null otherwise.
    const std::exception_ptr& error() const { return error_; }
    // The error object when it is an E (or derives from it); null otherwise.
    template <class E> const E* as() const { return dynamic_cast<const E*>(object_); }
    bool isCancellation() const;

    // The code, or the error's what(); empty when absent or for a foreign thrown value.
    std::string message() const;
    // As message(), with "null" when absent.
    std::string toString() const;

    // Throws the error object itself, the code as a std::string, or a null value when absent.
    [[noreturn]] void raise() const;

    bool operator==(std::string_view code) const { return isText() && text_ == code; }

private:
    enum class Kind : unsigned char { ABSENT, TEXT, ERROR };

    Kind kind_ = Kind::ABSENT;
    std::string text_;
    std::exception_ptr error_;
    const std::exception* object_ = nullptr;
};

} // namespace orvane
