/*
 * Implements the editor's file access on the desktop. Paths from callers pass through checked,
 * which picks a root and has resolve vet each component, before writeFile, exists or explorer
 * touch the disk. Drops take another route: the native stage's event reaches deliverDrop, which
 * filters the files, turns them into asset names and dispatches one signal. The stage is held
 * weakly, and dropId_ is nonzero only while a listener is registered, so the stage must be set
 * before drops are enabled.
 */
#include "orvane/multiplatform/file/FileAPIDesktop.h"

#include "runtime/display/NativeDropEvent.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace orvane {

namespace fs = std::filesystem;

namespace {

// Also matches a longer component such as "C:temp", since only the first two characters count.
bool isDriveLetter(std::string_view part) {
    return part.size() >= 2 && part[1] == ':' &&
           ((part[0] >= 'a' && part[0] <= 'z') || (part[0] >= 'A' && part[0] <= 'Z'));
}

bool openWithSdl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

} // namespace

// Only builds the path and creates nothing. A variable that is set but empty counts as unset; with
// HOME=/home/ann and no XDG value the result is /home/ann/Documents/story-editor.
fs::path FileAPIDesktop::defaultDocumentsRoot() {
    fs::path documents;
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg)
        documents = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        documents = fs::path(home) / "Documents";
    else
        documents = fs::current_path();
    return documents / "story-editor";
}

FileAPIDesktop::FileAPIDesktop(fs::path documentsRoot, fs::path applicationRoot)
    : opener(openWithSdl), documentsRoot_(std::move(documentsRoot)), applicationRoot_(std::move(applicationRoot)) {}

FileAPIDesktop::~FileAPIDesktop() {
    // The listener captures this, so it must be removed before the object goes.
    disableDragDrop();
}

std::optional<fs::path> FileAPIDesktop::resolve(const fs::path& root, std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return std::nullopt;
    fs::path out = root;
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing separator yields one last empty component
    // and is refused: for "a/", start becomes 2, equal to the size. Both slash kinds split on
    // every platform.
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::string_view part =
            path.substr(start, end == std::string_view::npos ? path.size() - start : end - start);
        if (part.empty() || part == "." || part == ".." || isDriveLetter(part) ||
            part.find('\0') != std::string_view::npos)
            return std::nullopt;
        out /= std::string(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::optional<std::string> FileAPIDesktop::toAssetName(const std::string& fullPath) const {
    std::error_code error;
    // Both sides are made canonical first, so symbolic links and ".." are resolved before
    // comparing; the weak form accepts a path whose tail does not exist.
    const fs::path base = fs::weakly_canonical(applicationRoot_ / "assets" / "SD", error);
    if (error)
        return std::nullopt;
    const fs::path file = fs::weakly_canonical(fs::path(fullPath), error);
    if (error)
        return std::nullopt;
    const fs::path relative = file.lexically_relative(base);
    // A first component of ".." means the file lies outside the base; an empty result means no
    // relative path exists.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        return std::nullopt;
    std::string name;
    fs::path stem = relative;
    // Only the last extension goes: "a/b.c.png" becomes "a\b.c".
    stem.replace_extension();
    for (const auto& part : stem) {
        if (!name.empty())
            name += '\\';
        name += part.string();
    }
    return name;
}

void FileAPIDesktop::setNativeStage(const std::shared_ptr<rt::EventDispatcher>& nativeStage) {
    // Must be read before disableDragDrop, which sets dropId_ to 0. The listener then moves to the
    // new stage with the same filter.
    const bool enabled = dropId_ != 0;
    disableDragDrop();
    nativeStage_ = nativeStage;
    if (enabled)
        enableDragDrop(nullptr, filter_);
}

void FileAPIDesktop::enableDragDrop(rt::Stage*, const std::vector<std::string>& filter) {
    // Removing the old listener first keeps repeated calls from delivering a drop twice.
    disableDragDrop();
    filter_ = filter;
    const auto stage = nativeStage_.lock();
    if (!stage)
        return;
    dropId_ = stage->addEventListener(rt::NativeDropEvent::DROP, [this](rt::Event& e) {
        const auto& drop = static_cast<rt::NativeDropEvent&>(e);
        deliverDrop(drop.files(), drop.stageX(), drop.stageY());
    });
}

void FileAPIDesktop::disableDragDrop() {
    if (dropId_)
        if (const auto stage = nativeStage_.lock())
            stage->removeEventListener(dropId_);
    // Reset even when the stage is already gone, so a later call does nothing.
    dropId_ = 0;
}

void FileAPIDesktop::deliverDrop(const std::vector<std::string>& fullPaths, double x, double y) {
    std::vector<std::string> names;
    for (const auto& path : fullPaths) {
        if (!filter_.empty()) {
            const std::string extension = fs::path(path).extension().string();
            // The filter lists extensions without the dot, and the match is case-sensitive:
            // "tree.png" gives "png", while "tree.PNG" gives "PNG" and fails a filter of "png".
            const std::string bare = extension.empty() ? extension : extension.substr(1);
            if (std::find(filter_.begin(), filter_.end(), bare) == filter_.end())
                continue;
        }
        if (auto name = toAssetName(path))
            names.push_back(std::move(*name));
        else
            log().warn("dragDrop: outside the assets", path);
    }
    // A drop with no accepted file sends no signal.
    if (!names.empty())
        signalDragDrop.dispatch(names, x, y);
}

const fs::path& FileAPIDesktop::rootOf(const std::string& dir) const {
    // Any value other than "application", including an empty one, selects the documents root.
    return dir == DIRECTORY_APPLICATION ? applicationRoot_ : documentsRoot_;
}

// Every path from a caller must come through here before a file call; a refusal is logged and
// thrown, never returned.
fs::path FileAPIDesktop::checked(const std::string& dir, std::string_view path) const {
    auto target = resolve(rootOf(dir), path);
    if (!target) {
        log().warn("refused path", std::string(path));
        throw std::runtime_error("Refused path: " + std::string(path));
    }
    return *target;
}

void FileAPIDesktop::writeFile(const fs::path& target, std::string_view data) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (error)
        throw std::runtime_error("Cannot create " + target.parent_path().string() + ": " + error.message());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing before the test flushes the buffer, so a write that fails only at that point is
    // caught too. A failed open also ends up here, since the stream stays in its failed state.
    out.close();
    if (!out)
        throw std::runtime_error("Cannot write " + target.string());
    log().info("written", target.string());
}

void FileAPIDesktop::explorer(const std::string& path, const std::string& dir) {
    // An empty path means the root itself, which resolve would refuse.
    const fs::path target = path.empty() ? rootOf(dir) : checked(dir, path);
    std::error_code error;
    // The folder is created first so that there is something to open. Errors are not thrown here;
    // a failed opening is only logged.
    fs::create_directories(target, error);
    const fs::path absolute = fs::absolute(target, error);
    if (opener && !opener("file://" + absolute.string()))
        log().warn("explorer: not opened", absolute.string());
}

bool FileAPIDesktop::exists(const std::string& path, const std::string& dir) {
    std::error_code error;
    // The error overload turns a failed lookup into false; a directory is false too, while a
    // refused path still throws.
    return fs::is_regular_file(checked(dir, path), error);
}

void FileAPIDesktop::write(std::string_view data, const std::string& path, const std::string& dir) {
    // Only the documents hold what the editor writes.
    if (!dir.empty() && dir != DIRECTORY_DOCUMENTS)
        throw std::runtime_error("Not writable: " + dir);
    writeFile(checked(DIRECTORY_DOCUMENTS, path), data);
}

void FileAPIDesktop::save(std::string_view data, const std::string& name) {
    // The name may contain subfolders, which writeFile creates; an existing file is replaced.
    writeFile(checked(DIRECTORY_DOCUMENTS, name), data);
}

void FileAPIDesktop::dispose() {
    disableDragDrop();
    FileAPI::dispose();
}

Log& FileAPIDesktop::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.file.FileAPIDesktop"));
    return log;
}

} // namespace orvane
