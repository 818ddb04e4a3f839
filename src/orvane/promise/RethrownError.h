// An error object that a promise's done() raised again outside every promise: its text is the
// error's own text, a line break, "Rethrown from:" and the call stack of the done() that asked for
// it; the error itself stays nested inside (std::rethrow_if_nested reaches it, type and all).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace orvane {

class RethrownError : public std::runtime_error, public std::nested_exception {
public:
    // Inside the handler of the error it carries.
    explicit RethrownError(const std::string& text) : std::runtime_error(text) {}
};

} // namespace orvane
