// Plain files under one folder, as the client's asset and configuration folders ask for them: a path
// that names no file but a versioned name (config_25432.json) gets the plain file (config.json).
// Paths with "..", hidden or empty segments, or leading out of the folder are not served.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace devserver {

class StaticFiles {
public:
    struct File {
        std::string body;
        std::string contentType;
    };

    explicit StaticFiles(std::filesystem::path root);

    std::optional<File> get(const std::string& relativePath) const;

    // "a.b_7.c" -> "a.b.c"; empty when the name carries no version.
    static std::string unversioned(const std::string& path);
    static std::string contentType(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> locate(const std::string& relativePath) const;

    std::filesystem::path root_;
};

} // namespace devserver
