/*
 * Loads a file from the application's folder through RemoteFolder when it exists there, and
 * otherwise hands the path that safePath returned, not the raw uri, to the fallback.
 */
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
    const std::optional<std::string> safe = safePath(uri);
    if (!safe) {
        log().warn("load: refused", uri);
        return Promise<Asset>::rejectedWith(Err(Err::INVALID_DATA, uri));
    }
    const std::string& path = *safe;
    const std::string address = url_ + path;
    std::error_code error;
    // The error_code form does not throw for a file system error: a check that fails counts as a
    // missing file.
    if (std::filesystem::is_regular_file(applicationDirectory() / address, error))
        return RemoteFolder::load(path, ext);
    if (fallback_)
        return fallback_->load(path, ext);
    return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_MISSING, address));
}

} // namespace orvane
