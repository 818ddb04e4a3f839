// An asset folder that notes every uri asked of it, in order, refuses the ones it is told to fail
// (as missing files) and hands the others to the folder behind it.
#pragma once

#include "orvane/loading/AssetFolder.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvane {

class RecordingFolder : public AssetFolder {
public:
    explicit RecordingFolder(std::shared_ptr<AssetFolder> inner);

    bool isLoading(const std::string& uri) const override;
    Promise<Asset> load(const std::string& uri, const std::string& ext = {}) override;
    void cancel(const std::string& uri) override;
    void dispose() override;

    std::vector<std::string> requests;
    // Uris that fail with "loadFileMissing".
    std::set<std::string> failing;

private:
    std::shared_ptr<AssetFolder> inner_;
};

} // namespace orvane
