/*
 * Answers a load from the stored copy of a file, or lets the fallback fetch the bytes, writes them
 * to storage and reads the stored file back through loadAddress. One Deferred per formatted name
 * in loading_ spans both stages, so a second request joins the first whichever stage is running.
 * RemoteFolder's own table knows just the reading stage, under the storage path. Names pass
 * through cacheName before they reach storage.
 */
#include "orvane/loading/LocalSaveFolder.h"

#include "orvane/Err.h"
#include "orvane/loading/formats/AssetFormat.h"

namespace orvane {

namespace {

Log& ownLog() {
    static Log& log = Log::use(LogClass("orvane.loading.LocalSaveFolder"));
    return log;
}

// "%" is not in this set and becomes "%25", so an address with a literal "%20" cannot share a name
// with one holding a space.
bool keptAsIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

void escape(std::string& out, char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // Where char is signed, a byte above 0x7F would be negative and index outside the table; as
    // unsigned, 0xE9 gives "%E9".
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += hex[byte >> 4];
    out += hex[byte & 0x0f];
}

} // namespace

LocalSaveFolder::LocalSaveFolder(AssetFolderOptions options, rt::AppStorage storage)
    : RemoteFolder(std::move(options), ownLog()), storage_(std::move(storage)), directory_(url_) {
    // directory_ has already copied the url. Trailing slashes go because load and cancel add their
    // own: "cache//" becomes "cache".
    url_.clear();
    while (!directory_.empty() && directory_.back() == '/')
        directory_.pop_back();
}

std::optional<std::string> LocalSaveFolder::cacheName(std::string_view address) {
    if (address.empty() || !isContainedPath(address))
        return std::nullopt;
    std::string name;
    name.reserve(address.size() + 8);
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        // Judged by the name written so far, not by the address: an escaped slash does not start a
        // new part. So "a//b" becomes "a/%2Fb", "dir/" becomes "dir%2F" and "./a" becomes "%2E/a".
        const bool partStart = name.empty() || name.back() == '/';
        const bool last = i + 1 == address.size();
        if (!keptAsIs(c)) {
            escape(name, c);
        } else if (c == '/' && (partStart || last)) {
            escape(name, c);
        } else if (c == '.' && partStart && (last || address[i + 1] == '/')) {
            escape(name, c);
        } else {
            name += c;
        }
    }
    return name;
}

bool LocalSaveFolder::isLoading(const std::string& uri) const {
    return loading_.count(options_.formatUri ? options_.formatUri(*this, uri) : uri) != 0;
}

Promise<Asset> LocalSaveFolder::load(const std::string& uri, const std::string& ext) {
    // Only plain relative names are stored or fetched: the stored file is named after them.
    if (!safePath(uri) || safePath(uri) != uri) {
        log().warn("load: refused", uri);
        return Promise<Asset>::rejectedWith(Err(Err::INVALID_DATA, uri));
    }
    // The formatted name, not the uri, is the key in loading_ and the name asked of the fallback;
    // isLoading and cancel must form it the same way.
    const std::string name = options_.formatUri ? options_.formatUri(*this, uri) : uri;
    if (auto found = loading_.find(name); found != loading_.end())
        return found->second.promise();

    const std::string extension = ext.empty() ? getExtension(name) : getExtension("." + ext);
    if (!formatFor(extension)->loadable()) {
        log().warn("createLoader: refused", name, extension);
        return Promise<Asset>::rejectedWith(Err(Err::INVALID_DATA, name));
    }
    const std::optional<std::string> cached = cacheName(name);
    if (!cached) {
        log().warn("load: refused", name);
        return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_FAILED, name));
    }
    const std::string stored = directory_.empty() ? *cached : directory_ + "/" + *cached;
    const std::string path = storage_.pathOf(stored).string();

    Deferred<Asset> deferred;
    if (storage_.exists(stored)) {
        log().debug("load url", uri, "on storage");
        std::weak_ptr<void> life = lifeToken();
        loadAddress(path, extension)
            .then([deferred](const Asset& content) { deferred.resolve(content); },
                  [this, life, deferred, uri, name, stored, path, extension](const Reason&) {
                      // Cancel rejects the deferred before it stops the read, and stopping the
                      // read lands here; without this check a cancelled load would start a
                      // download.
                      if (life.expired() || deferred.promise().completed())
                          return; // cancelled meanwhile
                      log().info("load url", uri, "failed, redownload");
                      if (!fallback_) {
                          log().warn("redownload url", uri, "failed");
                          deferred.reject(std::string("content_null"));
                          return;
                      }
                      downloadAndStore(name, stored, path, extension)
                          .then([deferred](const Asset& content) { deferred.resolve(content); },
                                [this, life, deferred, uri](const Reason&) {
                                    if (!life.expired())
                                        log().warn("redownload url", uri, "failed");
                                    deferred.reject(std::string("content_null"));
                                });
                  });
    } else if (fallback_) {
        downloadAndStore(name, stored, path, extension)
            .then([deferred](const Asset& content) { deferred.resolve(content); },
                  [deferred](const Reason& reason) { deferred.reject(reason); });
    } else {
        return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_MISSING, uri));
    }

    // Entered once a load is under way, so the refusals above leave no entry behind.
    loading_.emplace(name, deferred);
    std::weak_ptr<void> life = lifeToken();
    deferred.promise().always([this, life, name, deferred] {
        if (life.expired())
            return;
        auto found = loading_.find(name);
        // After a cancel the same name may be loading again under a new deferred, which the end of
        // the old one must not remove.
        if (found != loading_.end() && found->second.promise() == deferred.promise())
            loading_.erase(found);
    });
    return deferred.promise();
}

Promise<Asset> LocalSaveFolder::downloadAndStore(const std::string& name, const std::string& stored,
                                                 const std::string& path, const std::string& extension) {
    std::weak_ptr<void> life = lifeToken();
    // The fallback is asked for "default" content whatever the real extension, since just its
    // bytes are needed; the real format is applied when the stored file is read.
    return fallback_->load(name, "default").then([this, life, stored, path, extension](const Asset& bytes) {
        // The life token comes first, because queue() may not be called on a destroyed folder.
        // Stopping here also keeps a disposed folder from writing to storage.
        if (life.expired() || queue().disposed())
            return Promise<Asset>::endless();  // the folder is gone; so is the load
        storage_.write(stored, bytes.bytes()); // a failed write rejects with its error
        return loadAddress(path, extension);
    });
}

void LocalSaveFolder::dispose() {
    loading_.clear();
    RemoteFolder::dispose();
}

void LocalSaveFolder::cancel(const std::string& uri) {
    const std::string name = options_.formatUri ? options_.formatUri(*this, uri) : uri;
    auto found = loading_.find(name);
    if (found == loading_.end())
        return;
    log().info("cancel:", name);
    // A copy, because the erase destroys the entry.
    Deferred<Asset> deferred = found->second;
    loading_.erase(found);
    deferred.reject(std::string(Err::CANCELLED));
    // Nothing records which stage is running, so both the read and the download are told to stop;
    // cancelAddress does nothing when the path is not being read.
    if (const std::optional<std::string> cached = cacheName(name)) {
        const std::string stored = directory_.empty() ? *cached : directory_ + "/" + *cached;
        cancelAddress(storage_.pathOf(stored).string());
    }
    if (fallback_)
        fallback_->cancel(name);
}

} // namespace orvane
