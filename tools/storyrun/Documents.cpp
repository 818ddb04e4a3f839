/*
 * Turns files into JSON values and texts into printable ones. load chains readFile and parse and
 * turns their failures into an exit code with a reason on err, so its callers need no try block
 * for bad JSON.
 */
#include "storyrun/Documents.h"

#include "storyrun/ExitCodes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace storyrun {

using orvane::Value;

std::optional<std::string> Documents::readFile(const std::string& path, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (file.is_open()) {
        std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (!file.bad())
            return text;
    }
    err << "storyrun: cannot read " << path << ": " << std::strerror(errno) << '\n';
    return std::nullopt;
}

Value Documents::parse(const std::string& text) {
    return Value::parse(text, [](int depth, Value::parse_event_t event, Value&) {
        // The outermost object or array starts at depth 0, so 256 levels pass and the start of the
        // 257th throws, before anything inside it is read.
        if (depth >= MAX_DEPTH &&
            (event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start))
            throw std::invalid_argument("the document nests deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return true;
    });
}

// An unreadable file counts as wrong usage, 64, and text that doesn't parse as an invalid
// document, 3.
int Documents::load(const std::string& path, Value& document, std::ostream& err) {
    const std::optional<std::string> text = readFile(path, err);
    if (!text)
        return ExitCodes::USAGE;
    try {
        document = parse(*text);
    } catch (const std::exception& e) {
        err << oneLine(e.what()) << '\n';
        return ExitCodes::INVALID_DOCUMENT;
    }
    return ExitCodes::OK;
}

std::string Documents::oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string Documents::quoted(const std::string& text) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
    return Value(text).dump(-1, ' ', false, Value::error_handler_t::replace);
}

} // namespace storyrun
