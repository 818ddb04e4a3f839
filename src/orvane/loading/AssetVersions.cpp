/*
 * Turns a tree of versions into a flat table and uses it to build versioned file names. Copies and
 * the functions handed to folder options share one immutable table, so they stay valid after the
 * original object is gone.
 */
#include "orvane/loading/AssetVersions.h"

#include <cmath>
#include <limits>

namespace orvane {

namespace {

// Walks the tree depth first, extending the path by one key per level. A bare number at the root
// has no path and is skipped.
void flattenInto(AssetVersions::Table& table, const Value& node, const std::string& path) {
    if (node.is_object()) {
        for (const auto& [key, child] : node.items())
            flattenInto(table, child, path.empty() ? key : path + "/" + key);
        return;
    }
    if (path.empty() || !node.is_number())
        return;
    const double number = node.get<double>();
    // The negated test also catches NaN, and the range is checked before the cast, which is
    // undefined for values that do not fit. Leaves such as -1 or 7.5 are dropped.
    if (!(number >= 0) || number > std::numeric_limits<unsigned>::max() || std::floor(number) != number)
        return;
    table[path] = static_cast<unsigned>(number);
}

} // namespace

AssetVersions::AssetVersions(const Value& tree) : table_(std::make_shared<const Table>(flatten(tree))) {}

AssetVersions::Table AssetVersions::flatten(const Value& tree) {
    Table table;
    flattenInto(table, tree, "");
    return table;
}

unsigned AssetVersions::version(std::string_view uri) const {
    std::string key = "assets/";
    key += uri;
    auto found = table_->find(key);
    return found == table_->end() ? 0 : found->second;
}

std::string AssetVersions::versionedName(const std::string& uri) const {
    return versionedName(uri, version(uri));
}

std::string AssetVersions::versionedName(const std::string& uri, unsigned version) {
    if (version == 0)
        return uri;
    // Only the last dot counts: "a.tar.gz" at version 2 becomes "a.tar_2.gz".
    const std::size_t last = uri.rfind('.');
    if (last == std::string::npos)
        return uri;
    // The second-to-last part ends where the last one begins.
    return uri.substr(0, last) + "_" + std::to_string(version) + uri.substr(last);
}

AssetFolderOptions::FormatUri AssetVersions::formatUri() const {
    return [versions = *this](const AssetFolder&, const std::string& uri) { return versions.versionedName(uri); };
}

AssetFolderOptions::GetVersion AssetVersions::getVersion() const {
    return [versions = *this](const AssetFolder&, const std::string& uri) { return versions.version(uri); };
}

} // namespace orvane
