// The program's settings: a JSON settings file and the command-line switches ("--offline",
// "--name=value") merged into one table of texts. Holds secrets too, so nothing here logs a value.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Settings {
public:
    // The table of this process, filled by the app at start.
    static Settings& shared();

    // "--name" sets name to "true", "--name=value" sets it to value; argv[0] and arguments
    // without the leading "--" are skipped. Later arguments win.
    void parseArguments(int argc, const char* const* argv);
    // Merges the file's JSON object of texts, numbers and booleans. False when there is no file.
    // A file that cannot be read or holds anything else throws std::runtime_error naming the
    // file and the fault; the table is then unchanged.
    bool mergeFile(const std::filesystem::path& file);

    std::optional<std::string> get(std::string_view name) const;
    std::string get(std::string_view name, std::string_view fallback) const;
    // Set to anything but "false", "0" or "".
    bool flag(std::string_view name) const;
    void set(std::string name, std::string value);
    void remove(std::string_view name);
    void clear() { values_.clear(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace rt
