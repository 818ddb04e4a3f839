// Reads the command line of the level runner into Options. Each option is "--name value" or
// "--name=value"; a malformed command line throws std::invalid_argument with a one-line reason.
#pragma once

#include "levelrun/Options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace levelrun {

class OptionsParser {
public:
    static Options parse(const std::vector<std::string>& args);
    static const char* usage();
    // One token of --moves; throws std::invalid_argument when it is not one.
    static MoveToken moveToken(const std::string& text);
    // The token as --moves spells it.
    static std::string tokenText(const MoveToken& token);

private:
    explicit OptionsParser(const std::vector<std::string>& args) : args_(args) {}

    Options run();
    // The value of the option at the cursor: after "=", else the next argument.
    std::string value(std::string_view name);
    static std::uint64_t count(std::string_view name, const std::string& text);
    static double number(std::string_view name, const std::string& text);
    static Options::Print printItem(const std::string& text);
    static std::string path(std::string_view name, const std::string& text);
    // "TYPE:QUANTITY,…", each type once.
    static std::vector<std::pair<std::string, std::uint32_t>> boosterCounts(const std::string& text);
    static std::vector<MoveToken> moveTokens(const std::string& text);

    const std::vector<std::string>& args_;
    std::size_t at_ = 0;
    std::optional<std::string> inlineValue_;
};

} // namespace levelrun
