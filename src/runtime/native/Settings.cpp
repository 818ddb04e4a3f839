/*
 * Fills and reads one table of texts fed by switches, a JSON file and set(). Every source
 * overwrites keys already present, so the order of parseArguments() and mergeFile() decides which
 * wins. Values stay texts whatever their source, and flag() interprets them only when asked.
 */
#include "runtime/native/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rt {

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

void Settings::parseArguments(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        // A bare "--" is skipped as well, since it leaves no name.
        if (arg.size() <= 2 || arg.substr(0, 2) != "--")
            continue;
        const std::string_view body = arg.substr(2);
        // Only the first '=' splits: "--a=b=c" sets "a" to "b=c", and "--a=" sets "a" to an empty
        // text, which flag() reads as false.
        const std::size_t eq = body.find('=');
        if (eq == 0)
            continue;
        if (eq == std::string_view::npos)
            values_.insert_or_assign(std::string(body), "true");
        else
            values_.insert_or_assign(std::string(body.substr(0, eq)), std::string(body.substr(eq + 1)));
    }
}

bool Settings::mergeFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload does not throw; a failed check also counts as no file.
    if (!std::filesystem::exists(file, error))
        return false;
    const std::string shown = "settings file \"" + file.string() + "\": ";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error(shown + "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded())
        throw std::runtime_error(shown + "not valid JSON");
    if (!doc.is_object())
        throw std::runtime_error(shown + "not a JSON object");
    // Work on a copy, so a bad value halfway through throws before values_ is touched.
    std::map<std::string, std::string, std::less<>> merged = values_;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            merged.insert_or_assign(key, value.get<std::string>());
        else if (value.is_boolean() || value.is_number())
            merged.insert_or_assign(key, value.dump());
        else
            throw std::runtime_error(shown + "the value of \"" + key + "\" is not a text, number or boolean");
    }
    values_ = std::move(merged);
    return true;
}

std::optional<std::string> Settings::get(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::string Settings::get(std::string_view name, std::string_view fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? std::string(fallback) : it->second;
}

bool Settings::flag(std::string_view name) const {
    const auto it = values_.find(name);
    // The comparison is exact, so "False" and "no" count as set; a missing name is false.
    return it != values_.end() && it->second != "false" && it->second != "0" && !it->second.empty();
}

void Settings::set(std::string name, std::string value) {
    values_.insert_or_assign(std::move(name), std::move(value));
}

void Settings::remove(std::string_view name) {
    if (const auto it = values_.find(name); it != values_.end())
        values_.erase(it);
}

} // namespace rt
