// The profile-picture cache in app storage: each http(s) picture is downloaded once through the
// fallback folder, stored under a hash of its full address, and read from storage from then on.
#pragma once

#include "orvane/loading/RemoteFolder.h"
#include "runtime/store/AppStorage.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace orvane {

class FacebookPictureCache : public RemoteFolder {
public:
    // A download above this many bytes is refused and not stored.
    static constexpr std::size_t MAX_BYTES = std::size_t(1) << 20;

    // Files go to `directory` of the storage; missing ones come through the fallback.
    FacebookPictureCache(rt::AppStorage storage, std::string directory, std::shared_ptr<AssetFolder> fallback);

    bool isLoading(const std::string& uri) const override;
    // Rejects with Err("load.fileFailed", reason) for an address that is not http(s), a failed or
    // over-long download or a failed write; a stored file that cannot be read is downloaded again.
    Promise<Asset> load(const std::string& uri, const std::string& ext = {}) override;
    // Reads and downloads in flight run to their end: they are keyed by file, not by address.
    void cancel(const std::string&) override {}
    void dispose() override;

    // The stored file of an address: the directory and 16 hex digits of a 64-bit hash of the address.
    std::string storedName(std::string_view address) const;
    static std::string fileName(std::string_view address);

    const rt::AppStorage& storage() const { return storage_; }

private:
    void download(const std::string& uri, const std::string& name, const std::string& extension,
                  const Deferred<Asset>& done);

    rt::AppStorage storage_;
    std::string directory_;
    std::map<std::string, Deferred<Asset>> loading_;
};

} // namespace orvane
