// A class as loggers and restrictions know it: its dotted package path and its name,
// e.g. LogClass("orvane.promise.Promise") is class "Promise" in package "orvane.promise".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class LogClass {
public:
    explicit LogClass(std::string qualifiedName);

    const std::string& qualifiedName() const { return qualifiedName_; }
    // The part after the last dot.
    std::string_view name() const;
    // The part before the last dot; empty for a class outside any package.
    std::string_view package() const;
    // Its package and every enclosing one, innermost first ("a.b.c", "a.b", "a"); a class
    // outside any package gives the single empty text.
    std::vector<std::string> packages() const;

    bool operator==(const LogClass& other) const = default;

private:
    std::string qualifiedName_;
};

} // namespace orvane
