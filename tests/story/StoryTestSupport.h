// Shared helpers of the story model tests: the log lines written during a test, and chapters
// built from a list of links.
#pragma once

#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace story_test {

class LogLines {
public:
    LogLines() {
        orvane::Log::resetForTesting();
        orvane::Log::setLogListener([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() { orvane::Log::setLogListener(nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> lines;

    std::size_t count(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& l) { return l.find(text) != std::string::npos; }));
    }
    std::string all() const {
        std::string out;
        for (const auto& line : lines)
            out += line + "\n";
        return out;
    }
};

struct Node {
    std::string id;
    std::vector<std::string> next;
    unsigned tasks = 0;
};

// A chapter "1" in zone "1" with the paragraphs in the order given, path() run.
inline std::shared_ptr<match3::StoryChapter> chapterOf(const std::vector<Node>& nodes) {
    auto chapter = std::make_shared<match3::StoryChapter>("1", "One", "1");
    for (const Node& node : nodes) {
        auto paragraph = std::make_shared<match3::StoryParagraph>();
        paragraph->id = node.id;
        paragraph->nextIds = node.next;
        paragraph->tasks = node.tasks;
        chapter->add(std::move(paragraph));
    }
    chapter->path();
    return chapter;
}

inline std::vector<std::string> idsOf(const std::vector<std::shared_ptr<match3::StoryParagraph>>& list) {
    std::vector<std::string> out;
    for (const auto& p : list)
        out.push_back(p->id);
    return out;
}

} // namespace story_test
