// The base of the asset folders: turns a relative path (uri) into content of the right kind, or
// hands it to its fallback folder. Loading itself belongs to the subclasses.
#pragma once

#include "orvane/loading/Asset.h"
#include "orvane/loading/AssetFolderOptions.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class AssetFormat;

class AssetFolder {
public:
    using Contents = std::map<std::string, Asset>;

    explicit AssetFolder(AssetFolderOptions options = {});
    virtual ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // The base throws Err("abstract") from these three.
    virtual bool isLoading(const std::string& uri) const;
    // The content of the file; ext (when not empty) replaces the extension of the address.
    virtual Promise<Asset> load(const std::string& uri, const std::string& ext = {});
    virtual void cancel(const std::string& uri);

    // A promise of every content, keyed by uri; the first failure rejects it.
    Promise<Contents> loadAll(const std::vector<std::string>& uris);
    // Gives the folder the wanted versions; only the versioned folder uses them.
    virtual void setVersions(const Value& versions);
    virtual void dispose();

    const AssetFolderOptions& options() const { return options_; }
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::shared_ptr<AssetFolder>& fallback() const { return fallback_; }
    void setFallback(std::shared_ptr<AssetFolder> fallback) { fallback_ = std::move(fallback); }

    // The text behind the last "." of the address without its query, in lower case; the whole
    // address (in lower case) when it has no ".".
    static std::string getExtension(std::string_view address);
    // The options' format for the extension, else the "default" one.
    std::shared_ptr<const AssetFormat> formatFor(std::string_view extension) const;

    // A relative path that stays inside its folder: no "..", no leading "/" or "\", no NUL or
    // other control character.
    static bool isContainedPath(std::string_view path);
    // One part of a path as content may name it: letters, digits and "_ .#-" only, neither "."
    // nor "..".
    static bool isSafeComponent(std::string_view part);
    // The path with backslashes made "/", when it is relative and each of its parts is safe;
    // none otherwise (an empty part, a drive, an absolute path, a NUL).
    static std::optional<std::string> safePath(std::string_view path);

    // The application's folder, which holds the packaged "assets/" and "config/": the folder of the
    // executable unless set (tests, installs that keep their resources elsewhere); an empty path
    // goes back to the executable's folder.
    static std::filesystem::path applicationDirectory();
    static void setApplicationDirectory(std::filesystem::path directory);

protected:
    AssetFolderOptions options_;
    std::string url_;
    std::shared_ptr<AssetFolder> fallback_;
};

} // namespace orvane
