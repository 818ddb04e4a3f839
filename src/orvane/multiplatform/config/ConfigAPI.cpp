/*
 * Turns a nested table of file versions into a flat map from path to version and uses that map to
 * name files on the server. setVersions flattens, filters and stores the table; listedVersion
 * reads it back through versionOf, and the remote folder's uri hook asks listedVersion whenever it
 * formats an address. The remaining helpers depend only on their arguments and serve a loader that
 * has to pick a format, take out a content and name the result. The load here downloads nothing,
 * so a subclass has to drive the folder.
 */
#include "orvane/multiplatform/config/ConfigAPI.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvane {

namespace {

// Walks depth first and adds one [path, value] pair per leaf: {"a": {"b.json": 3}} adds
// ["a/b.json", 3]. An empty object adds nothing. out must already be an array, because on an
// object the same push_back would insert a key.
void flattenInto(Value& out, const Value& node, const std::string& path) {
    if (node.is_object()) {
        for (const auto& [key, child] : node.items())
            flattenInto(out, child, path.empty() ? key : path + "/" + key);
        return;
    }
    out.push_back({path, node});
}

bool isSegmentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

} // namespace

ConfigAPI::ConfigAPI(std::string configFolder, std::string configUrl, std::string versionUrl)
    : configFolder_(std::move(configFolder)), configUrl_(std::move(configUrl)), versionUrl_(std::move(versionUrl)) {
    AssetFolderOptions options;
    options.name = "config";
    // The lookup happens when a uri is formatted, so a later setVersions takes effect without
    // rebuilding the folder. The hook holds a bare this, so the folder must not format anything
    // after this object is gone.
    options.formatUri = [this](const AssetFolder&, const std::string& uri) {
        const std::uint32_t version = listedVersion(uri);
        return version != 0 ? formatUriWithVersion(uri, version) : uri;
    };
    folder_ = std::make_shared<RemoteFolder>(std::move(options));
}

ConfigAPI::~ConfigAPI() = default;

Promise<Value> ConfigAPI::load() {
    log().warn("load: not using any config");
    return Promise<Value>::resolvedWith(Value{{"config", Value::object()}});
}

void ConfigAPI::clear() {}

void ConfigAPI::setVersions(const Value& versions) {
    // Pairs first, so a key that holds "/" and a nested one that spell the same path keep the later.
    Value pairs = Value::array();
    flattenInto(pairs, versions, "");
    Value flat = Value::object();
    std::size_t skipped = 0;
    for (const Value& pair : pairs) {
        const std::string& path = pair[0].get_ref<const std::string&>();
        if (!isAcceptedPath(path)) {
            // Dumped, so that a control character in a served name cannot forge a log line; cut to the
            // limit, where a character cut in two shows as a replacement character.
            log().warn("setVersions: path refused",
                       Value(path.substr(0, MAX_PATH_LENGTH)).dump(-1, ' ', false, Value::error_handler_t::replace));
            continue;
        }
        // A full map still accepts a path it already holds, since that replaces a value and adds
        // no file.
        if (flat.size() == MAX_FILES && !flat.contains(path)) {
            ++skipped;
            continue;
        }
        // The value is kept as listed. One that is no valid version still leaves its path among
        // the files, with listedVersion giving 0.
        flat[path] = pair[1];
    }
    if (skipped > 0)
        log().warn("setVersions: more than", MAX_FILES, "files listed,", skipped, "skipped");
    versions_ = std::move(flat);
}

std::uint32_t ConfigAPI::listedVersion(const std::string& path) const {
    auto found = versions_.find(path);
    return found == versions_.end() ? 0 : versionOf(*found);
}

std::string ConfigAPI::formatUriWithVersion(const std::string& uri, std::uint32_t version) {
    const std::size_t last = uri.rfind('.');
    if (last == std::string::npos)
        return uri;
    return uri.substr(0, last) + "_" + std::to_string(version) + uri.substr(last);
}

bool ConfigAPI::isAcceptedPath(std::string_view path) {
    if (path.size() > MAX_PATH_LENGTH)
        return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        // An empty segment covers the empty path, a leading or trailing "/" and "a//b" alike.
        if (segment.empty() || segment == "." || segment == "..")
            return false;
        for (char c : segment) {
            if (!isSegmentChar(c))
                return false;
        }
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

// A parsed number is stored as unsigned, signed or floating, so each kind has its own range check.
// 3.0 gives 3, while 3.5, -1 and 4294967296 give 0.
std::uint32_t ConfigAPI::versionOf(const Value& leaf) {
    constexpr auto max = std::numeric_limits<std::uint32_t>::max();
    if (leaf.is_number_unsigned()) {
        const auto number = leaf.get<std::uint64_t>();
        return number <= max ? static_cast<std::uint32_t>(number) : 0;
    }
    if (leaf.is_number_integer()) {
        const auto number = leaf.get<std::int64_t>();
        return number >= 0 && number <= static_cast<std::int64_t>(max) ? static_cast<std::uint32_t>(number) : 0;
    }
    if (leaf.is_number_float()) {
        const double number = leaf.get<double>();
        // The range is tested before the cast, because converting a double that does not fit is
        // undefined. NaN fails the comparisons and gives 0.
        return number >= 0 && number <= max && std::floor(number) == number ? static_cast<std::uint32_t>(number) : 0;
    }
    return 0;
}

std::string ConfigAPI::resultKey(const std::string& path) {
    // Without a "." rfind gives npos, and substr then keeps the whole path.
    return path.substr(0, path.rfind('.'));
}

std::string ConfigAPI::formatOf(const std::string& path) {
    const std::string extension = AssetFolder::getExtension(path);
    return extension == "json" || extension == "amf" ? extension : "txt";
}

Value ConfigAPI::contentOf(const Asset& asset) {
    if (asset.kind() == Asset::Kind::VALUE)
        return asset.value();
    if (asset.kind() == Asset::Kind::TEXT)
        return asset.text();
    // A file that holds only null reads as no content: bad data, not a programming error.
    throw std::runtime_error("contentOf: a configuration file of kind " + std::string(Asset::kindName(asset.kind())));
}

void ConfigAPI::dispose() {
    folder_->dispose();
    ExternalBaseAPI::dispose();
}

Log& ConfigAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.config.ConfigAPI"));
    return log;
}

} // namespace orvane
