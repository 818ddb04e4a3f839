/*
 * Keeps one process-wide list of loggers, built on first use, and calls them one after another.
 */
#include "orvane/promise/logger/PromiseLoggers.h"

#include <algorithm>

namespace orvane {

namespace {
std::vector<PromiseLoggers::LoggerPtr>& registered() {
    static std::vector<PromiseLoggers::LoggerPtr> list;
    return list;
}
} // namespace

void PromiseLoggers::registerLogger(LoggerPtr logger) {
    auto& list = registered();
    // Pointers are compared, not functions: two pointers to separately made copies of one function
    // are both kept and both called.
    if (!logger || std::find(list.begin(), list.end(), logger) != list.end())
        return;
    list.push_back(std::move(logger));
}

void PromiseLoggers::unregisterLogger(const LoggerPtr& logger) {
    std::erase(registered(), logger);
}

const std::vector<PromiseLoggers::LoggerPtr>& PromiseLoggers::loggers() {
    return registered();
}

void PromiseLoggers::log(const std::string& category, int level, const std::string& message,
                         const std::vector<Value>& arguments) {
    if (registered().empty())
        return;
    // A copy: a logger may register or unregister others while it runs.
    const std::vector<LoggerPtr> list = registered();
    // An exception ends the loop, so later loggers miss this message.
    for (const auto& logger : list)
        (*logger)(category, level, message, arguments);
}

} // namespace orvane
