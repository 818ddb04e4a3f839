/*
 * Turns a relative request path into the bytes and MIME type of a file below root_. get tries the
 * path as given first and retries with the version stripped by unversioned only when that finds
 * nothing, so an existing versioned file wins over the plain one. Both tries go through locate,
 * which checks the path as text before it touches the disk and the resolved location after.
 */
#include "devserver/StaticFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace devserver {

namespace {

// The loop also runs when start equals the size, so a trailing slash yields one last empty
// segment: "a/" has size 2, start becomes 2 after "a", and the empty rest is refused. A leading
// slash or "//" fails the same way.
bool safeSegments(const std::string& path) {
    if (path.empty())
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        // The leading dot covers "." and ".." as well as hidden names. A backslash is refused
        // because Windows takes it as a separator.
        if (segment.empty() || segment[0] == '.' || segment.find('\\') != std::string::npos ||
            segment.find('\0') != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

StaticFiles::StaticFiles(std::filesystem::path root) : root_(std::move(root)) {
    // The error_code form does not throw for a root that cannot be resolved; root_ then stays as
    // given. locate compares it with canonical file paths, so links in the root have to be
    // resolved here.
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(root_, ec);
    if (!ec)
        root_ = canonical;
}

std::string StaticFiles::unversioned(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t lastDot = path.rfind('.');
    if (lastDot == std::string::npos || lastDot < nameStart)
        return {};
    // The version sits at the end of the piece before the last ".".
    const std::size_t underscore = path.rfind('_', lastDot);
    // In "config_25432.json" the underscore is at 6 and the last dot at 12, so characters 6 to 11
    // are cut. "config_.json" has no digits between them and counts as unversioned.
    if (underscore == std::string::npos || underscore < nameStart || underscore + 1 == lastDot)
        return {};
    for (std::size_t i = underscore + 1; i < lastDot; ++i)
        if (path[i] < '0' || path[i] > '9')
            return {};
    const std::size_t pieceStart = path.rfind('.', lastDot - 1);
    if (pieceStart != std::string::npos && pieceStart >= nameStart && pieceStart > underscore)
        return {};
    return path.substr(0, underscore) + path.substr(lastDot);
}

std::optional<std::filesystem::path> StaticFiles::locate(const std::string& relativePath) const {
    if (!safeSegments(relativePath))
        return std::nullopt;
    std::error_code ec;
    // canonical also fails for a path that does not exist, so ec covers missing files.
    const std::filesystem::path file = std::filesystem::canonical(root_ / relativePath, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    // A link inside the folder must not lead out of it.
    const auto [rootEnd, fileIt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    // The comparison goes by whole path components: with the root /srv/data, a file in
    // /srv/database differs at the last root component and is refused.
    if (rootEnd != root_.end())
        return std::nullopt;
    return file;
}

std::optional<StaticFiles::File> StaticFiles::get(const std::string& relativePath) const {
    std::optional<std::filesystem::path> file = locate(relativePath);
    if (!file) {
        const std::string plain = unversioned(relativePath);
        if (!plain.empty())
            file = locate(plain);
    }
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream body;
    body << in.rdbuf();
    // The type comes from the resolved file, so for a link the extension of its target decides.
    return File{body.str(), contentType(*file)};
}

std::string StaticFiles::contentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json")
        return "application/json";
    if (ext == ".xml" || ext == ".fnt")
        return "application/xml";
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".txt")
        return "text/plain";
    if (ext == ".ogg")
        return "audio/ogg";
    if (ext == ".wav")
        return "audio/wav";
    return "application/octet-stream";
}

} // namespace devserver
