#include "testing/orvane/loading/RecordingFolder.h"

#include "orvane/Err.h"

namespace orvane {

RecordingFolder::RecordingFolder(std::shared_ptr<AssetFolder> inner) : inner_(std::move(inner)) {}

bool RecordingFolder::isLoading(const std::string& uri) const {
    return inner_ && inner_->isLoading(uri);
}

Promise<Asset> RecordingFolder::load(const std::string& uri, const std::string& ext) {
    requests.push_back(uri);
    if (failing.count(uri) || !inner_)
        return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_MISSING, uri));
    return inner_->load(uri, ext);
}

void RecordingFolder::cancel(const std::string& uri) {
    if (inner_)
        inner_->cancel(uri);
}

void RecordingFolder::dispose() {
    if (inner_)
        inner_->dispose();
}

} // namespace orvane
