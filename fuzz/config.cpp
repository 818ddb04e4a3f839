// The configuration service's files: a versions file (the table that names the files and their
// versions), then, after a NUL byte, a configuration file. Both are read as the service reads a
// download; the table guides the names, versions and formats of the files it lists, and the asset
// versions table is made of it as the versioned folders do.
#include "orvane/loading/AssetVersions.h"
#include "orvane/loading/formats/AssetFormatJSON.h"
#include "orvane/multiplatform/config/ConfigAPI.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using orvane::Value;

// The JSON format as the loader uses it on a download's text.
struct JsonFormat : orvane::AssetFormatJSON {
    using orvane::AssetFormatJSON::fromText;
};

// A file's text read as the service reads a JSON download; null when the reader refuses it.
Value read(std::string_view text) {
    try {
        return orvane::ConfigAPI::contentOf(JsonFormat().fromText(std::string(text)));
    } catch (const Value::exception&) {
        return Value();
    } catch (const std::runtime_error&) {
        return Value(); // a file of no content
    }
}

// The versioned name is the accepted path with "_<version>" put before its last dot and nothing
// else: no new separator, so it stays in the folder, though it may be longer than a listed path.
bool onlyVersionInserted(const std::string& path, const std::string& name, std::uint32_t version) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return name == path;
    const std::string inserted = "_" + std::to_string(version);
    return name.size() == path.size() + inserted.size() && name.compare(0, dot, path, 0, dot) == 0 &&
           name.compare(dot, inserted.size(), inserted) == 0 &&
           name.compare(dot + inserted.size(), std::string::npos, path, dot) == 0;
}

void versions(const Value& table) {
    static orvane::ConfigAPI api("config", "https://config.invalid/", "versions_light.json");
    const auto folder = table.find("config");
    if (folder == table.end())
        return;
    api.setVersions(*folder);
    for (const auto& [path, listed] : api.getVersions().items()) {
        if (!orvane::ConfigAPI::isAcceptedPath(path)) {
            std::fprintf(stderr, "config: the table kept a refused path %s\n", Value(path).dump().c_str());
            std::abort();
        }
        const std::uint32_t version = api.listedVersion(path);
        if (version != orvane::ConfigAPI::versionOf(listed))
            std::abort();
        const std::string name = orvane::ConfigAPI::formatUriWithVersion(path, version);
        if (!onlyVersionInserted(path, name, version)) {
            std::fprintf(stderr, "config: the versioned name %s leaves the folder\n", Value(name).dump().c_str());
            std::abort();
        }
        (void)orvane::ConfigAPI::resultKey(path);
        (void)orvane::ConfigAPI::formatOf(path);
    }
    const orvane::AssetVersions assets(table);
    for (const auto& [uri, version] : assets.table())
        (void)orvane::AssetVersions::versionedName(uri, version);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const Value table = read(input.substr(0, split));
    if (table.is_object())
        versions(table);
    if (split != std::string_view::npos) {
        const Value config = read(input.substr(split + 1));
        (void)config.dump(-1, ' ', false, Value::error_handler_t::replace);
    }
    return 0;
}
