// The development folder: reads every file from the application's folder (url + uri), else hands it
// to the fallback. It never reads outside that folder.
#pragma once

#include "orvane/loading/RemoteFolder.h"

namespace orvane {

class LocalFolder : public RemoteFolder {
public:
    explicit LocalFolder(AssetFolderOptions options = {});

    // Rejects with Err("load.fileFailed", uri) for a uri that would leave the folder, and with
    // Err("load.fileMissing", address) for a file that is not there and has no fallback.
    Promise<Asset> load(const std::string& uri, const std::string& ext = {}) override;
};

} // namespace orvane
