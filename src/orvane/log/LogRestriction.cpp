/*
 * Turns a rule into exactly one of class, package or name, then tests loggers against whichever is
 * set.
 */
#include "orvane/log/LogRestriction.h"

#include "orvane/log/Log.h"

#include <algorithm>

namespace orvane {

LogRestriction::LogRestriction(bool inclusive, LogRule rule) : inclusive_(inclusive) {
    if (auto* clas = std::get_if<LogClass>(&rule)) {
        clas_ = std::move(*clas);
        return;
    }
    std::string& text = std::get<std::string>(rule);
    if (text.find(".*") != std::string::npos) {
        text.resize(text.size() - 2);
        pack_ = std::move(text);
    } else {
        name_ = std::move(text);
    }
}

bool LogRestriction::matches(const Log& log) const {
    if (clas_)
        return log.clas() && *log.clas() == *clas_;
    // Whole package names are compared: a rule for "a.b" does not match a logger listing only
    // "a.bc".
    if (pack_) {
        const auto& packs = log.packages();
        return std::find(packs.begin(), packs.end(), *pack_) != packs.end();
    }
    // With the other two unset, the constructor has set name_.
    return log.plainName() == *name_;
}

} // namespace orvane
