#include "storyrun/Problems.h"

#include "orvane/log/Log.h"
#include "storyrun/Documents.h"

namespace storyrun {

using orvane::Log;

namespace {

// A line is the time "MM:SS", the level tag, a blank and the logger's name in a fixed width,
// then a blank before each argument.
constexpr std::size_t TIME_LENGTH = 5;

} // namespace

Problems::Problems() : globalLevel_(Log::globalLogLevel()) {
    Log::setGlobalLogLevel(Log::LOG_LEVEL_WARN);
    Log::setLogListener([this](const std::string& line) { messages_.push_back(messageOf(line)); });
}

Problems::~Problems() {
    Log::setLogListener(nullptr);
    Log::setGlobalLogLevel(globalLevel_);
}

std::string Problems::summary() const {
    if (messages_.empty())
        return {};
    std::string out = Documents::oneLine(messages_.front());
    if (messages_.size() > 1)
        out += " (and " + std::to_string(messages_.size() - 1) + " more)";
    return out;
}

std::string Problems::messageOf(const std::string& line) {
    for (unsigned level = Log::LOG_LEVEL_WARN; level < Log::LOG_NAMES.size(); ++level) {
        const std::string_view tag = Log::LOG_NAMES[level];
        if (line.compare(TIME_LENGTH, tag.size(), tag) != 0)
            continue;
        const std::size_t message = TIME_LENGTH + tag.size() + 1 + Log::logNameLength + 1;
        if (line.size() >= message)
            return line.substr(message);
    }
    return line;
}

} // namespace storyrun
