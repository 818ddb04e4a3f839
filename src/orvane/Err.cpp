/*
 * Turns errors of different kinds into text and decides from that text whether they are ignored.
 * The isIgnored overloads all end in the string_view one, which holds the rule. Error objects go
 * through textOf, so changing the text format there or in toString can change what is ignored.
 */
#include "orvane/Err.h"

#include "orvane/promise/Reason.h"
#include "orvane/utils/ObjectUtils.h"
#include "orvane/utils/StringUtils.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvane {

namespace {

constexpr std::string_view IGNORED_CODE = "cancelled";
constexpr std::string_view IGNORED_DOMAIN = "NSURLErrorDomain";

// The class name without its namespaces ("CancellationError", "runtime_error").
std::string className(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    const std::size_t template_start = name.find('<');
    // Searching back from the '<' skips namespaces inside template arguments: "a::Box<b::C>" gives
    // "Box<b::C>".
    const std::size_t last = name.rfind("::", template_start);
    if (last != std::string::npos)
        name.erase(0, last + 2);
    return name;
}

} // namespace

std::string Err::toString() const {
    std::string text = "Err: " + message_;
    if (!ObjectUtils::isSet(data_))
        return text;
    text += '\n';
    // The data's text is complete before it is appended, so after a throw the last character is
    // still the line break, which the handler removes.
    try {
        if (data_.is_object())
            text += data_.dump(-1, ' ', false, Value::error_handler_t::replace);
        else
            text += StringUtils::valueToText(data_);
    } catch (...) {
        // The data cannot be written; the code alone still says what failed.
        text.pop_back();
    }
    return text;
}

bool Err::isIgnored(std::string_view text) {
    return text == IGNORED_CODE || text.find(IGNORED_DOMAIN) != std::string_view::npos;
}

bool Err::isIgnored(const Value& value) {
    if (value.is_string())
        return isIgnored(std::string_view(value.get_ref<const std::string&>()));
    return isIgnored(StringUtils::valueToText(value));
}

bool Err::isIgnored(const std::exception& error) {
    return isIgnored(textOf(error));
}

bool Err::isIgnored(const Reason& reason) {
    if (reason.isText())
        return isIgnored(reason.text());
    if (const auto* error = reason.as<std::exception>())
        return isIgnored(*error);
    // Absent, or a thrown value that is no error object.
    return isIgnored(reason.toString());
}

std::string Err::textOf(const std::exception& error) {
    // what() would give the code alone; toString() adds the data, so "NSURLErrorDomain" found
    // there counts too.
    if (const auto* err = dynamic_cast<const Err*>(&error))
        return err->toString();
    return className(typeid(error)) + ": " + error.what();
}

} // namespace orvane
