#include "storyrun/Documents.h"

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
        if (depth >= MAX_DEPTH &&
            (event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start))
            throw std::invalid_argument("the document nests deeper than " + std::to_string(MAX_DEPTH) + " levels");
        return true;
    });
}

std::string Documents::oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string Documents::quoted(const std::string& text) {
    return Value(text).dump(-1, ' ', false, Value::error_handler_t::replace);
}

} // namespace storyrun
