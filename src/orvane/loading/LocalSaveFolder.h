// The download cache in app storage: serves the stored copy of a file, and downloads it through the
// fallback folder and stores it when it is missing or broken. Cache names never leave the cache folder.
#pragma once

#include "orvane/loading/RemoteFolder.h"
#include "runtime/store/AppStorage.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class LocalSaveFolder : public RemoteFolder {
public:
    // The url option names the cache's folder in storage; the folder's own url is empty.
    LocalSaveFolder(AssetFolderOptions options, rt::AppStorage storage);

    bool isLoading(const std::string& uri) const override;
    // Rejects with Err("load.fileFailed", uri) for an address that would leave the cache folder,
    // Err("load.fileMissing", uri) when nothing is stored and there is no fallback, and the text
    // "content_null" when the stored copy is broken and downloading it again failed.
    Promise<Asset> load(const std::string& uri, const std::string& ext = {}) override;
    void cancel(const std::string& uri) override;
    // Also drops the loads waiting on a download; none of them settles.
    void dispose() override;

    // The file name of an address in the cache: every byte outside letters, digits and "-._~/" is
    // written as "%" and two hex digits, and so are a "/" that would make an empty part and a "."
    // that would be a part by itself; so two addresses never share a name. Nothing for an address
    // holding "..", starting with "/" or "\", or holding a control character.
    static std::optional<std::string> cacheName(std::string_view address);

    const rt::AppStorage& storage() const { return storage_; }
    const std::string& directory() const { return directory_; }

private:
    Promise<Asset> downloadAndStore(const std::string& name, const std::string& stored, const std::string& path,
                                    const std::string& extension);

    rt::AppStorage storage_;
    std::string directory_;
    std::map<std::string, Deferred<Asset>> loading_;
};

} // namespace orvane
