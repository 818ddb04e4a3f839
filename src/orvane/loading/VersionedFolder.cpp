/*
 * Decides whether a file comes from the application's own package or from the fallback folder by
 * comparing two version numbers. setVersions loads the packaged table that load compares against,
 * so it belongs before the first load. The wanted number comes from the getVersion option, which
 * receives this folder and the checked path.
 */
#include "orvane/loading/VersionedFolder.h"

#include "orvane/Err.h"
#include "orvane/utils/JSONUtils.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace orvane {

namespace {

Log& ownLog() {
    static Log& log = Log::use(LogClass("orvane.loading.VersionedFolder"));
    return log;
}

} // namespace

VersionedFolder::VersionedFolder(AssetFolderOptions options) : RemoteFolder(std::move(options), ownLog()) {}

void VersionedFolder::setVersions(const Value& versions) {
    wanted_ = AssetVersions(versions);
    if (options_.localVersionUrl.empty())
        return;
    const std::filesystem::path path = applicationDirectory() / options_.localVersionUrl;
    // With the error_code overload a failing file query gives false instead of its own exception,
    // so it too ends as "is missing".
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error(options_.localVersionUrl + " is missing");
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        packaged_ = AssetVersions(JSONUtils::parse(text));
    } catch (const Value::exception& broken) {
        throw std::runtime_error(options_.localVersionUrl + " is broken: " + broken.what());
    }
}

Promise<Asset> VersionedFolder::load(const std::string& uri, const std::string& ext) {
    const std::optional<std::string> safe = safePath(uri);
    if (!safe) {
        log().warn("load: refused", uri);
        return Promise<Asset>::rejectedWith(Err(Err::INVALID_DATA, uri));
    }
    // Wanted 3 with packaged 3 is served here, while wanted 3 with packaged 2 goes to the
    // fallback. Without getVersion the wanted version is 0, which no unsigned packaged version is
    // below, so the package serves each accepted uri.
    const unsigned wanted = options_.getVersion ? options_.getVersion(*this, *safe) : 0;
    const unsigned packaged = packaged_.version(*safe);
    if (packaged >= wanted)
        return RemoteFolder::load(*safe, ext);
    const std::string address = addressOf(*safe);
    if (fallback_) {
        log().debug("load url:", address, "fallback");
        return fallback_->load(*safe, ext);
    }
    return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_FAILED, address));
}

} // namespace orvane
