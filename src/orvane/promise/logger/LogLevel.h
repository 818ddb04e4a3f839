// The level numbers handed to promise loggers; they are not the levels of Log.
#pragma once

namespace orvane {

class LogLevel {
public:
    LogLevel() = delete;

    static constexpr int DEBUG = 2;
    static constexpr int INFO = 4;
    static constexpr int WARN = 6;
    static constexpr int ERROR = 8;
    static constexpr int FATAL = 1000;
};

} // namespace orvane
