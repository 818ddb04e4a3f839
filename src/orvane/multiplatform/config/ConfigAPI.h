// The configuration file service of the facade's `config` slot, which the entry object must fill:
// the versions map that names files on the server, and a load that this base answers with nothing.
#pragma once

#include "orvane/loading/RemoteFolder.h"
#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class ConfigAPI : public ExternalBaseAPI {
public:
    ConfigAPI(std::string configFolder = {}, std::string configUrl = {}, std::string versionUrl = {});
    ~ConfigAPI() override;

    // A promise of {file path up to its last ".": content, ..., "versions": the table that guided
    // the load}. This base logs that it loads nothing and resolves {"config": {}}.
    virtual Promise<Value> load();
    // Forgets every stored copy; nothing to forget here.
    virtual void clear();

    // What a versions table may list: at most MAX_FILES files, each path at most MAX_PATH_LENGTH bytes.
    static constexpr std::size_t MAX_FILES = 256;
    static constexpr std::size_t MAX_PATH_LENGTH = 255;

    // Replaces the map by the flattening of the folder's subtree: nested objects are joined with "/",
    // every other value is a leaf. Paths that could leave the folder or are longer than MAX_PATH_LENGTH,
    // and the files listed past MAX_FILES, are skipped with a log line.
    void setVersions(const Value& versions);
    // The flattened map (path -> listed value); an empty object until setVersions.
    const Value& getVersions() const { return versions_; }
    // The listed version of the path as an unsigned 32-bit number; 0 when absent or not one.
    std::uint32_t listedVersion(const std::string& path) const;

    // "_" + version appended to the piece before the last "." (config.json at 25432 gives
    // config_25432.json, a.b.c at 7 gives a.b_7.c); a uri without "." is unchanged.
    static std::string formatUriWithVersion(const std::string& uri, std::uint32_t version);
    // A relative path of segments of letters, digits, ".", "_" and "-", none of them "." or "..", at
    // most MAX_PATH_LENGTH bytes.
    static bool isAcceptedPath(std::string_view path);
    // A whole number from 0 to 2^32 - 1, else 0 (no versioned name).
    static std::uint32_t versionOf(const Value& leaf);
    // The key of a file in the load's result: its path up to its last ".".
    static std::string resultKey(const std::string& path);
    // The format a file is read with: "json", "amf", else "txt".
    static std::string formatOf(const std::string& path);
    // The content of a loaded file as a value: the parsed value, or the text; throws std::runtime_error
    // for a file of no content (one that holds only null) or of another kind.
    static Value contentOf(const Asset& asset);

    const std::string& configFolder() const { return configFolder_; }
    const std::string& configUrl() const { return configUrl_; }
    const std::string& versionUrl() const { return versionUrl_; }

    // Drops the folder's pending downloads (they never settle), then the base's references.
    void dispose() override;

protected:
    Log& log() const override;

    std::string configFolder_;
    std::string configUrl_;
    std::string versionUrl_;
    // Every download goes through it; a path with a non-zero listed version goes out versioned.
    std::shared_ptr<RemoteFolder> folder_;
    Value versions_ = Value::object();
};

} // namespace orvane
