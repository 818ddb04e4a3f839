/*
 * Serves pictures by web address from app storage, going to the network only when no readable copy
 * exists. An address is hashed to a file name, and that name keys both the stored file and the
 * table of loads in progress, so simultaneous requests for one picture share a promise. A miss
 * goes through the fallback folder, is checked, written to storage and then read back the same way
 * as a hit. Callbacks hold a weak life token because they may run after the cache is gone.
 */
#include "orvane/multiplatform/facebook/native/FacebookPictureCache.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"

#include <cstdint>

namespace orvane {

namespace {

Log& ownLog() {
    static Log& log = Log::use(LogClass("orvane.multiplatform.facebook.native.FacebookPictureCache"));
    return log;
}

AssetFolderOptions cacheOptions() {
    AssetFolderOptions options;
    options.name = "facebookCache";
    return options;
}

} // namespace

FacebookPictureCache::FacebookPictureCache(rt::AppStorage storage, std::string directory,
                                           std::shared_ptr<AssetFolder> fallback)
    : RemoteFolder(cacheOptions(), ownLog()), storage_(std::move(storage)), directory_(std::move(directory)) {
    // Trailing slashes go because storedName adds its own: "facebook//" becomes "facebook", and
    // "/" becomes empty, which means no directory prefix.
    while (!directory_.empty() && directory_.back() == '/')
        directory_.pop_back();
    fallback_ = std::move(fallback);
}

std::string FacebookPictureCache::fileName(std::string_view address) {
    // FNV-1a: stable across runs and builds, so a picture stored once is found again.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : address) {
        // The cast matters: where char is signed, a byte above 127 would be sign-extended and give
        // a different name. The multiplication wraps modulo 2^64 by design.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string name(16, '0');
    // Fills from the lowest hex digit at the right, always 16 digits, so a hash of 0x2f gives
    // "000000000000002f".
    for (int i = 15; i >= 0; --i, hash >>= 4)
        name[static_cast<std::size_t>(i)] = hex[hash & 0x0f];
    return name;
}

std::string FacebookPictureCache::storedName(std::string_view address) const {
    return directory_.empty() ? fileName(address) : directory_ + "/" + fileName(address);
}

bool FacebookPictureCache::isLoading(const std::string& uri) const {
    return loading_.count(storedName(uri)) != 0;
}

Promise<Asset> FacebookPictureCache::load(const std::string& uri, const std::string& ext) {
    if (!FacebookAPI::isHttpAddress(uri)) {
        log().warn("load: refused, not an http(s) address");
        return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_FAILED, "not an http(s) address"));
    }
    // Everything below is keyed by the stored name, so a second call for the same address joins
    // the load in progress.
    const std::string name = storedName(uri);
    if (const auto found = loading_.find(name); found != loading_.end())
        return found->second.promise();

    const std::string extension = ext.empty() ? getExtension(uri) : getExtension("." + ext);
    Deferred<Asset> done;
    // The entry goes in before any work starts, so that a load settling early still finds it to
    // remove.
    loading_.emplace(name, done);
    std::weak_ptr<void> life = lifeToken();
    done.promise().always([this, life, name, done] {
        if (life.expired())
            return;
        const auto found = loading_.find(name);
        // The name may by now belong to a newer load, so the entry is erased only if it still
        // holds this promise.
        if (found != loading_.end() && found->second.promise() == done.promise())
            loading_.erase(found);
    });

    bool stored = false;
    try {
        stored = storage_.exists(name);
    } catch (const std::exception& error) {
        // A storage failure counts as a miss, so the picture is still downloaded.
        log().warn("load: storage", error.what());
    }
    if (!stored) {
        download(uri, name, extension, done);
        return done.promise();
    }
    loadAddress(storage_.pathOf(name).string(), extension)
        .then([done](const Asset& content) { done.resolve(content); },
              [this, life, uri, name, extension, done](const Reason&) {
                  // The token is tested before any member is touched, since this may be destroyed
                  // by now.
                  if (life.expired())
                      return;
                  log().info("load: stored picture unreadable, downloading again", name);
                  download(uri, name, extension, done);
              });
    return done.promise();
}

void FacebookPictureCache::download(const std::string& uri, const std::string& name, const std::string& extension,
                                    const Deferred<Asset>& done) {
    // Without a fallback a picture missing from storage cannot be fetched, so the load is
    // rejected.
    if (!fallback_) {
        done.reject(Err(Err::LOAD_FILE_MISSING, name));
        return;
    }
    std::weak_ptr<void> life = lifeToken();
    fallback_->load(uri, "default")
        .then(
            [this, life, name, extension, done](const Asset& bytes) {
                if (life.expired() || queue().disposed())
                    return;
                // Only non-empty raw bytes may reach storage; anything else would be found there
                // by later loads.
                if (bytes.kind() != Asset::Kind::BYTES || bytes.bytes().empty()) {
                    done.reject(Err(Err::INVALID_DATA, name));
                    return;
                }
                // Exactly 1048576 bytes still pass; 1048577 are refused.
                if (bytes.bytes().size() > MAX_BYTES) {
                    log().warn("download: refused, too large", name, bytes.bytes().size());
                    done.reject(Err(Err::LOAD_FILE_FAILED, "too large"));
                    return;
                }
                try {
                    storage_.write(name, bytes.bytes());
                } catch (const std::exception& error) {
                    log().warn("download: not stored", name, error.what());
                    done.reject(Err(Err::LOAD_FILE_FAILED, "not stored"));
                    return;
                }
                // Reads the file just written. A failure here rejects instead of downloading
                // again, which keeps a bad picture from looping.
                loadAddress(storage_.pathOf(name).string(), extension)
                    .then([done](const Asset& content) { done.resolve(content); },
                          [done](const Reason& reason) { done.reject(reason); });
            },
            [done](const Reason& reason) { done.reject(reason); });
}

void FacebookPictureCache::dispose() {
    loading_.clear();
    RemoteFolder::dispose();
}

} // namespace orvane
