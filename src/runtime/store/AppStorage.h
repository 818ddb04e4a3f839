// The app's storage folder for this user ($XDG_DATA_HOME or ~/.local/share, then the app's folder).
// Files are only read and written inside it; writes are atomic and owner-only (0600 files, 0700 folders).
#pragma once

#include "runtime/store/StorageError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class AppStorage {
public:
    // Replaces the data home (tests, portable installs); the app folder is still added below it.
    static constexpr const char* dataHomeVariable = "ORVANE_DATA_HOME";

    // The folder of appName in the user's data home; nothing is created until the first write.
    static AppStorage forApp(const std::string& appName);
    explicit AppStorage(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // A relative name with "/" between folders; throws StorageError(BadName) for an absolute name,
    // an empty, "." or ".." part, or a control character.
    static void checkName(std::string_view name);
    std::filesystem::path pathOf(std::string_view name) const;

    bool exists(std::string_view name) const;
    // The file's bytes; nothing when it does not exist.
    std::optional<std::string> read(std::string_view name) const;
    // Replaces the file atomically: a temporary file beside it is written, synced and renamed over it,
    // then the folder is synced, so a crash leaves either the old or the new copy.
    void write(std::string_view name, std::string_view bytes) const;
    // False when there was no such file.
    bool remove(std::string_view name) const;
    // Moves the file to name + ".broken-" + N beside it, N the first number from 1 that no file has,
    // never replacing one; returns the new name. Throws StorageError (Io) when it cannot be moved.
    std::string keepAside(std::string_view name) const;

    // Temporary files left by writes that a crash cut short.
    static bool isTemporary(std::string_view fileName);
    void removeTemporaries(std::string_view folder) const;

private:
    void makeFolders(const std::filesystem::path& folder) const;

    std::filesystem::path root_;
};

} // namespace rt
