/*
 * Gives asset folders their common ground: picking a format by extension, checking relative paths
 * and finding the application's directory. Loading is left to overrides; loadAll merely fans out
 * to the virtual load and joins the promises. The path checks are static and work on text alone,
 * without touching the disk. The chosen application directory is one setting shared by the whole
 * process.
 */
#include "orvane/loading/AssetFolder.h"

#include "orvane/Err.h"
#include "orvane/loading/formats/AssetFormat.h"

#include <cctype>
#include <optional>
#include <system_error>

namespace orvane {

namespace {

std::optional<std::filesystem::path>& chosenDirectory() {
    static std::optional<std::filesystem::path> directory;
    return directory;
}

} // namespace

AssetFolder::AssetFolder(AssetFolderOptions options) : options_(std::move(options)), url_(options_.url) {}

AssetFolder::~AssetFolder() = default;

bool AssetFolder::isLoading(const std::string&) const {
    throw Err(Err::ABSTRACT);
}

Promise<Asset> AssetFolder::load(const std::string&, const std::string&) {
    throw Err(Err::ABSTRACT);
}

void AssetFolder::cancel(const std::string&) {
    throw Err(Err::ABSTRACT);
}

// load is virtual, so each uri goes through the subclass. The map keeps the first promise of a uri
// listed twice, and an empty list gives an empty map to join.
Promise<AssetFolder::Contents> AssetFolder::loadAll(const std::vector<std::string>& uris) {
    std::map<std::string, Promise<Asset>> loads;
    for (const std::string& uri : uris)
        loads.emplace(uri, load(uri));
    return Promise<>::all(loads);
}

void AssetFolder::setVersions(const Value&) {}

void AssetFolder::dispose() {}

std::string AssetFolder::getExtension(std::string_view address) {
    // The query goes first, since it may hold dots itself: "img/Gem.PNG?v=1.2" gives "png", where
    // searching the whole address would give "2".
    const std::size_t query = address.find('?');
    if (query != std::string_view::npos)
        address = address.substr(0, query);
    const std::size_t dot = address.rfind('.');
    if (dot != std::string_view::npos)
        address = address.substr(dot + 1);
    std::string extension(address);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The extension is lowered before the lookup, so keys in the options' table must be in lower case.
// An entry present with a null format throws; it does not fall through to "default".
std::shared_ptr<const AssetFormat> AssetFolder::formatFor(std::string_view extension) const {
    std::string lower(extension);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = options_.formats.find(lower);
    if (found == options_.formats.end())
        found = options_.formats.find("default");
    if (found == options_.formats.end() || !found->second)
        throw std::logic_error("formatFor: no format for \"" + lower + "\" and no default format");
    return found->second;
}

bool AssetFolder::isContainedPath(std::string_view path) {
    // Any two dots in a row are refused, even inside a name such as "a..b.png". An empty path
    // passes.
    if (path.find("..") != std::string_view::npos)
        return false;
    if (!path.empty() && (path.front() == '/' || path.front() == '\\'))
        return false;
    for (char ch : path) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 names through.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

bool AssetFolder::isSafeComponent(std::string_view part) {
    if (part.empty() || part == "." || part == "..")
        return false;
    // The ranges are spelled out so that the result does not depend on the locale, as isalnum
    // would.
    for (const char c : part) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == ' ' || c == '.' || c == '#' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

std::optional<std::string> AssetFolder::safePath(std::string_view path) {
    std::string normal(path);
    for (char& c : normal)
        if (c == '\\')
            c = '/';
    std::string_view rest = normal;
    while (true) {
        const std::size_t slash = rest.find('/');
        // Without a further slash, substr(0, npos) takes the whole rest as the last part.
        // "a\b.png" comes back as "a/b.png", while "a//b", "/a" and "a/" each contain an empty
        // part and give none.
        if (!isSafeComponent(rest.substr(0, slash)))
            return std::nullopt;
        if (slash == std::string_view::npos)
            return normal;
        rest = rest.substr(slash + 1);
    }
}

std::filesystem::path AssetFolder::applicationDirectory() {
    // Tested on every call, so a directory set later takes effect even after the executable's
    // folder has been worked out.
    if (chosenDirectory())
        return *chosenDirectory();
    static const std::filesystem::path executableDirectory = [] {
        std::error_code error;
        std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        // If the link cannot be read, the working directory at the time of this first call is used
        // and kept from then on.
        return error ? std::filesystem::current_path() : executable.parent_path();
    }();
    return executableDirectory;
}

void AssetFolder::setApplicationDirectory(std::filesystem::path directory) {
    if (directory.empty())
        chosenDirectory().reset();
    else
        chosenDirectory() = std::move(directory);
}

} // namespace orvane
