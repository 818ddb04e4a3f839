// Shared helpers of the level runner tests: the program run in-process on given arguments and
// standard input, the level fixtures and the content levels.
#pragma once

#include "common/SourceRoot.h"
#include "levelrun/Cli.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace levelrun_test {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

inline Outcome levelrun(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = levelrun::Cli::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

inline std::filesystem::path fixtureFolder() {
    return testsupport::fixturesRoot() / "levels";
}

// The first episode's level documents.
inline std::filesystem::path contentFolder() {
    return testsupport::sourceRoot() / "content" / "level";
}

// Every level document of a folder, sorted.
inline std::vector<std::string> documents(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::string> fixtures() {
    return documents(fixtureFolder());
}

inline std::vector<std::string> contentLevels() {
    return documents(contentFolder());
}

inline std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// The "start end" at the end of the first event line naming the play, as numbers; none when absent.
inline std::vector<double> timesOf(const std::string& events, const std::string& play) {
    std::istringstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" " + play + " ") == std::string::npos)
            continue;
        const std::vector<std::string> found = words(line);
        return {std::atof(found[found.size() - 2].c_str()), std::atof(found.back().c_str())};
    }
    return {};
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace levelrun_test
