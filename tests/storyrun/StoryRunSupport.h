// Shared helpers of the story checker tests: the program run in-process, and where the sample
// content and the fixtures lie.
#pragma once

#include "common/SourceRoot.h"
#include "storyrun/Cli.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace storyrun_test {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Input is an empty stream, so a read from it meets the end at once. In `storyrun::Cli` the name
// before `::` finds the namespace, not this function.
inline Outcome storyrun(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int code = storyrun::Cli::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

inline std::filesystem::path contentFolder() {
    return testsupport::sourceRoot() / "content";
}

inline std::filesystem::path fixtureFolder() {
    return testsupport::fixturesRoot() / "story";
}

// Binary mode keeps line endings as stored, for exact comparison. A file that cannot be opened
// gives an empty string.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A final newline adds no empty last element, but blank lines in between are kept.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace storyrun_test
