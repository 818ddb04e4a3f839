// One rule of Log::only / Log::except: a logger's plain name, its class, or a package
// ("orvane.utils.*") with every package inside it.
#pragma once

#include "orvane/log/LogClass.h"

#include <optional>
#include <string>
#include <variant>

namespace orvane {

class Log;

// A class, or a text: a package rule when it contains ".*", else a name rule.
using LogRule = std::variant<LogClass, std::string>;

class LogRestriction {
public:
    LogRestriction(bool inclusive, LogRule rule);

    bool inclusive() const { return inclusive_; }
    // Exactly one of these is set.
    const std::optional<std::string>& name() const { return name_; }
    const std::optional<LogClass>& clas() const { return clas_; }
    const std::optional<std::string>& pack() const { return pack_; }

    bool matches(const Log& log) const;

private:
    bool inclusive_;
    std::optional<std::string> name_;
    std::optional<LogClass> clas_;
    std::optional<std::string> pack_;
};

} // namespace orvane
