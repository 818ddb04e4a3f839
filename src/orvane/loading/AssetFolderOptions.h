// The settings of an asset folder, with their defaults. Set what differs; `formats` starts as the
// default table, so replacing or adding one extension keeps the others.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orvane {

class AssetFolder;
class AssetFormat;

struct AssetFolderOptions {
    using FormatUri = std::function<std::string(const AssetFolder&, const std::string&)>;
    using GetVersion = std::function<unsigned(const AssetFolder&, const std::string&)>;
    using Formats = std::map<std::string, std::shared_ptr<const AssetFormat>, std::less<>>;

    // The format table: "default" (bytes), png and jpg (bitmap), mp3 (sound), json (value), xml and
    // fnt (XML document), atlas, html and txt (text), amf (value), atf (texture bitmap), swf (refused).
    static const Formats& defaultFormats();

    std::string url;           // put in front of every uri
    std::string name = "main"; // of the loading queue
    unsigned maxConnections = 5;
    double timeout = 0;     // ms before a pending load fails; 0 = never
    bool autoLoad = true;   // the queue starts each load as it is added
    bool auditSize = false; // kept for callers; no size query is ever made
    bool retry = true;      // a failed download is tried once more at the same address
    FormatUri formatUri;    // (folder, uri) -> the uri to use
    FormatUri formatUrl;    // (folder, address) -> the final address
    Formats formats = defaultFormats();
    std::string suffix; // put behind every address

    // VersionedFolder: the packaged versions file in the application's folder, and the wanted version.
    std::string localVersionUrl;
    GetVersion getVersion;
};

} // namespace orvane
