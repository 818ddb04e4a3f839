// The desktop's file service for the story editor: files saved and written below a documents root,
// packaged files looked up below the asset root, folders opened in the system's explorer by URL
// (no shell), and files dropped on the window delivered as asset paths. Every path handed in is
// relative and checked before any file call: an absolute one, or one holding "..", a drive letter
// or an empty component, is refused.
#pragma once

#include "orvane/multiplatform/file/FileAPI.h"
#include "runtime/display/EventDispatcher.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class FileAPIDesktop : public FileAPI {
public:
    // Opens a URL in the system's handler; true when it was handed over.
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The user's documents folder + "/story-editor".
    static std::filesystem::path defaultDocumentsRoot();

    FileAPIDesktop(std::filesystem::path documentsRoot, std::filesystem::path applicationRoot);
    ~FileAPIDesktop() override;

    const std::filesystem::path& documentsRoot() const { return documentsRoot_; }
    const std::filesystem::path& applicationRoot() const { return applicationRoot_; }
    // SDL's by default.
    UrlOpener opener;

    // The path below the root, or none when it is not a plain relative path of safe components.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, std::string_view path);
    // A dropped file in the entity-file form: relative to the asset root's "assets/SD" folder,
    // backslashes, no extension ("track\images\tree"); none for a file outside that folder.
    std::optional<std::string> toAssetName(const std::string& fullPath) const;

    // Drops reach signalDragDrop from the native stage while enabled; the stage argument is unused.
    void setNativeStage(const std::shared_ptr<rt::EventDispatcher>& nativeStage);
    void enableDragDrop(rt::Stage* stage, const std::vector<std::string>& filter = {}) override;
    void disableDragDrop() override;
    // The files of one drop, as asset names, to signalDragDrop; those outside the asset root are
    // left out with a warning.
    void deliverDrop(const std::vector<std::string>& fullPaths, double x, double y);

    // Each throws std::runtime_error for a refused path or a failed write.
    void explorer(const std::string& path, const std::string& dir = {}) override;
    bool exists(const std::string& path, const std::string& dir) override;
    void write(std::string_view data, const std::string& path, const std::string& dir = {}) override;
    void save(std::string_view data, const std::string& name) override;

    void dispose() override;

protected:
    Log& log() const override;

private:
    const std::filesystem::path& rootOf(const std::string& dir) const;
    std::filesystem::path checked(const std::string& dir, std::string_view path) const;
    void writeFile(const std::filesystem::path& target, std::string_view data);

    std::filesystem::path documentsRoot_;
    std::filesystem::path applicationRoot_;
    std::weak_ptr<rt::EventDispatcher> nativeStage_;
    rt::ListenerId dropId_ = 0;
    std::vector<std::string> filter_;
};

} // namespace orvane
