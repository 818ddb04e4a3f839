// Story and track documents in a fuzz target: read as the content store's client reads a value,
// with the logs off, so that millions of documents leave no log lines behind.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/utils/JSONUtils.h"

#include <exception>
#include <string>
#include <string_view>

namespace fuzzing {

// The value's JSON within the client's limits; text that is none stays the text it came as.
inline orvane::Value contentValue(std::string_view text) {
    try {
        return orvane::JSONUtils::parse(text);
    } catch (const std::exception&) {
        return orvane::Value(std::string(text));
    }
}

inline void quietLogs() {
    orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_FATAL + 1);
}

} // namespace fuzzing
