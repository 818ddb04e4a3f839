// What the player works on between story scenes: a count of wins done out of those needed. The base
// task is a plain one that no id names; its kinds say what they stand for.
#pragma once

#include <optional>
#include <string>

namespace match3 {

class Task {
public:
    virtual ~Task() = default;

    // None for a task that is only itself.
    virtual std::optional<std::string> id() const { return std::nullopt; }
    virtual unsigned done() const { return 0; }
    virtual unsigned tasks() const { return 1; }
    virtual bool complete() const { return false; }
};

} // namespace match3
