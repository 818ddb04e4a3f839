// Reads the command line of the level runner into Options. Each option is "--name value" or
// "--name=value"; a malformed command line throws std::invalid_argument with a one-line reason.
#pragma once

#include "levelrun/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelrun {

class OptionsParser {
public:
    static Options parse(const std::vector<std::string>& args);
    static const char* usage();

private:
    explicit OptionsParser(const std::vector<std::string>& args) : args_(args) {}

    Options run();
    // The value of the option at the cursor: after "=", else the next argument.
    std::string value(std::string_view name);
    static std::uint64_t count(std::string_view name, const std::string& text);
    static double number(std::string_view name, const std::string& text);
    static Options::Print printItem(const std::string& text);
    static std::vector<MoveToken> moveTokens(const std::string& text);
    static MoveToken moveToken(const std::string& text);

    const std::vector<std::string>& args_;
    std::size_t at_ = 0;
    std::optional<std::string> inlineValue_;
};

} // namespace levelrun
