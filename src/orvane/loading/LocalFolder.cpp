#include "orvane/loading/LocalFolder.h"

#include "orvane/Err.h"

#include <algorithm>
#include <system_error>

namespace orvane {

namespace {

Log& ownLog() {
    static Log& log = Log::use(LogClass("orvane.loading.LocalFolder"));
    return log;
}

} // namespace

LocalFolder::LocalFolder(AssetFolderOptions options) : RemoteFolder(std::move(options), ownLog()) {}

Promise<Asset> LocalFolder::load(const std::string& uri, const std::string& ext) {
    std::string path = uri;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!isContainedPath(path)) {
        log().warn("load: refused", uri);
        return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_FAILED, uri));
    }
    const std::string address = url_ + path;
    std::error_code error;
    if (std::filesystem::is_regular_file(applicationDirectory() / address, error))
        return RemoteFolder::load(path, ext);
    if (fallback_)
        return fallback_->load(path, ext);
    return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_MISSING, address));
}

} // namespace orvane
