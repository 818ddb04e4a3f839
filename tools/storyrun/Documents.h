// Reading the documents that the checks are given.
#pragma once

#include "orvane/utils/Value.h"

#include <optional>
#include <ostream>
#include <string>

namespace storyrun {

class Documents {
public:
    // Copying, comparing and writing a JSON value recurse once per level of nesting; no story
    // document comes near this depth, and a hostile one must not run the program out of stack.
    static constexpr int MAX_DEPTH = 256;

    // The file's text; none, with the reason on err, when it cannot be read.
    static std::optional<std::string> readFile(const std::string& path, std::ostream& err);
    // Throws with the reader's message on text that is no JSON or nests too deep.
    static orvane::Value parse(const std::string& text);
    // Reads and parses the file: OK with the document, else the exit code with the reason on err.
    static int load(const std::string& path, orvane::Value& document, std::ostream& err);
    // A text on one line, whatever it holds.
    static std::string oneLine(std::string text);
    // A text as a JSON string, quoted and escaped.
    static std::string quoted(const std::string& text);
};

} // namespace storyrun
