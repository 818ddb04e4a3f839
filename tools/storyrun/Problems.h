// The warnings and errors that the story model logs while a check runs: readers log what a
// document holds wrongly and read on, and a check reports them as an invalid document.
#pragma once

#include <string>
#include <vector>

namespace storyrun {

class Problems {
public:
    // Listens to the log from here until destroyed; only warnings and worse reach it.
    Problems();
    ~Problems();
    Problems(const Problems&) = delete;
    Problems& operator=(const Problems&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    bool empty() const { return messages_.empty(); }
    // The first message, and how many more there are, on one line.
    std::string summary() const;

    // The message of a log line, without its time, level and logger name.
    static std::string messageOf(const std::string& line);

private:
    std::vector<std::string> messages_;
    unsigned globalLevel_;
};

} // namespace storyrun
