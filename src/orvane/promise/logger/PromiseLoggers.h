// The promise loggers: functions given (category, level, message, further arguments) by
// Promise::log. A logger is known by the pointer it was registered with and is held once.
#pragma once

#include "orvane/utils/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class PromiseLoggers {
public:
    using Logger = std::function<void(const std::string& category, int level, const std::string& message,
                                      const std::vector<Value>& arguments)>;
    using LoggerPtr = std::shared_ptr<const Logger>;

    PromiseLoggers() = delete;

    // Adds it at the end unless present.
    static void registerLogger(LoggerPtr logger);
    // Removes it if present.
    static void unregisterLogger(const LoggerPtr& logger);
    static const std::vector<LoggerPtr>& loggers();

    // Calls every registered logger in registration order; what one throws reaches the caller.
    static void log(const std::string& category, int level, const std::string& message,
                    const std::vector<Value>& arguments = {});
};

} // namespace orvane
