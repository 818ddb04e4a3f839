// The packaged files: serves a file from the package while its packaged version is at least the
// wanted one, and hands newer versions to its fallback.
#pragma once

#include "orvane/loading/AssetVersions.h"
#include "orvane/loading/RemoteFolder.h"

namespace orvane {

class VersionedFolder : public RemoteFolder {
public:
    explicit VersionedFolder(AssetFolderOptions options = {});

    // Keeps the wanted table and reads the packaged one from localVersionUrl in the application's
    // folder; throws std::runtime_error when that file is missing or broken.
    void setVersions(const Value& versions) override;
    // A uri that would leave the package is refused with Err("load.fileFailed", uri).
    Promise<Asset> load(const std::string& uri, const std::string& ext = {}) override;

    const AssetVersions& wanted() const { return wanted_; }
    const AssetVersions& packaged() const { return packaged_; }

private:
    AssetVersions wanted_;
    AssetVersions packaged_;
};

} // namespace orvane
