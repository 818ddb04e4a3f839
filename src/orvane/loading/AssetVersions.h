// A versions table ("assets/" + uri -> version) and the versioned file names made from it:
// textures/gems.png at version 3 is fetched and cached as textures/gems_3.png.
#pragma once

#include "orvane/loading/AssetFolderOptions.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvane {

class AssetVersions {
public:
    using Table = std::unordered_map<std::string, unsigned>;

    AssetVersions() = default;
    // The tree flattened; see flatten.
    explicit AssetVersions(const Value& tree);

    // Nested objects joined with "/" between keys ({"assets": {"SD": {"main.atf": 7}}} gives
    // "assets/SD/main.atf" = 7). A leaf that is not a whole number from 0 up counts as no version.
    static Table flatten(const Value& tree);

    const Table& table() const { return *table_; }
    // The entry for "assets/" + uri; 0 when absent.
    unsigned version(std::string_view uri) const;
    // The uri with its version before its last extension, or unchanged at version 0.
    std::string versionedName(const std::string& uri) const;
    // Appends "_" + version to the second-to-last of the parts between dots; a uri without a dot
    // or at version 0 is unchanged.
    static std::string versionedName(const std::string& uri, unsigned version);

    // The folder options' functions over this table (they keep the table alive).
    AssetFolderOptions::FormatUri formatUri() const;
    AssetFolderOptions::GetVersion getVersion() const;

private:
    std::shared_ptr<const Table> table_ = std::make_shared<const Table>();
};

} // namespace orvane
