// A folder that fetches each file from its address, over HTTP or from a file path: one download per
// address however often it is asked for, an optional time-out, and the content made by the format
// of the file's extension.
#pragma once

#include "orvane/loading/AssetFolder.h"
#include "orvane/loading/LoaderQueue.h"
#include "orvane/log/Log.h"
#include "orvane/promise/Deferred.h"
#include "runtime/loop/Loop.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orvane {

class RemoteFolder : public AssetFolder {
public:
    // Each part of the path percent-encoded, "/" kept between them: what a remote folder of
    // content-named files asks for.
    static std::string encodePath(std::string_view path);

    explicit RemoteFolder(AssetFolderOptions options = {});
    ~RemoteFolder() override;

    bool isLoading(const std::string& uri) const override;
    // Rejects with Err("load.fileFailed", address) for a failed or timed-out download or any answer
    // that is not 2xx, with Err("invalidData", address) for content that cannot be built or a file
    // kind that is never loaded, and with "cancelled" when cancelled.
    Promise<Asset> load(const std::string& uri, const std::string& ext = {}) override;
    void cancel(const std::string& uri) override;
    // Stops the queue; pending loads are dropped and never settle.
    void dispose() override;

    // The time-out of later loads, in ms; 0 = never.
    double timeout() const { return timeout_; }
    void setTimeout(double ms) { timeout_ = ms; }
    LoaderQueue& queue() { return *queue_; }

    // The uri through formatUri, then url + uri + suffix, then through formatUrl.
    std::string addressOf(const std::string& uri) const;

protected:
    RemoteFolder(AssetFolderOptions options, Log& log);

    Promise<Asset> loadAddress(const std::string& address, const std::string& ext);
    bool isLoadingAddress(const std::string& address) const { return pending_.count(address) != 0; }
    void cancelAddress(const std::string& address);
    Log& log() const { return *log_; }
    // Expires with the folder, for callbacks that may outlive it.
    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    struct Pending {
        Deferred<Asset> deferred;
        LoaderQueue::ItemPtr item;
        std::shared_ptr<const AssetFormat> format;
        std::string extension;
        rt::TimerId timer = 0;
    };
    using PendingMap = std::map<std::string, Pending, std::less<>>;

    void onChildComplete(const LoaderQueue::ItemPtr& item);
    void onChildFail(const LoaderQueue::ItemPtr& item);
    void timedOut(const std::string& address);
    void fail(PendingMap::iterator pending);
    void stopTimer(Pending& pending);

    Log* log_;
    rt::Loop& loop_;
    std::unique_ptr<LoaderQueue> queue_;
    PendingMap pending_;
    double timeout_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
