/*
 * Turns each requested address into a loader item in the queue and an entry in pending_, whose
 * promise is settled when the queue reports back, the time-out fires or the load is cancelled.
 * Each of these endings takes the entry out and stops its timer before settling, so the address is
 * free for a new load by then. Disposing drops the entries unsettled, and a later load throws.
 */
#include "orvane/loading/RemoteFolder.h"

#include "orvane/Err.h"
#include "orvane/loading/formats/AssetFormat.h"

#include <exception>

namespace orvane {

namespace {

Log& ownLog() {
    static Log& log = Log::use(LogClass("orvane.loading.RemoteFolder"));
    return log;
}

} // namespace

std::string RemoteFolder::encodePath(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    // Works byte by byte, so a UTF-8 letter of two bytes gives two escapes: "a b/é" becomes
    // "a%20b/%C3%A9".
    for (const char c : path) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (kept) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0x0f];
    }
    return out;
}

RemoteFolder::RemoteFolder(AssetFolderOptions options) : RemoteFolder(std::move(options), ownLog()) {}

// loop_ must stay declared before queue_, which is built with it.
RemoteFolder::RemoteFolder(AssetFolderOptions options, Log& log)
    : AssetFolder(std::move(options)), log_(&log), loop_(rt::Loop::current()),
      queue_(std::make_unique<LoaderQueue>(options_.name, options_.maxConnections, options_.autoLoad, loop_)),
      timeout_(options_.timeout) {
    LoaderQueue::Callbacks callbacks;
    // A bare this is enough in these callbacks: the folder owns the queue, and a destroyed queue
    // runs none of them.
    callbacks.onChildComplete = [this](const LoaderQueue::ItemPtr& item) { onChildComplete(item); };
    callbacks.onChildFail = [this](const LoaderQueue::ItemPtr& item) { onChildFail(item); };
    callbacks.onIOError = [this](const LoaderQueue::ItemPtr& item, const std::string& text) {
        // Written with this-> because the constructor's parameter hides the method.
        this->log().info("onIOError:", item->name(), text);
    };
    callbacks.onScriptAccessDenied = [this](const LoaderQueue::ItemPtr& item, const std::string& text) {
        this->log().warn("onScriptAccessDenied:", item->name(), text);
    };
    queue_->setCallbacks(std::move(callbacks));
}

// The timers belong to the loop and hold a bare this, so they must not outlast the folder.
RemoteFolder::~RemoteFolder() {
    for (auto& [address, pending] : pending_)
        stopTimer(pending);
}

// Loading, asking and cancelling find the same entry only if formatUri and formatUrl give the same
// result for the same uri each time. Url "data/", uri "a" and suffix ".json" give "data/a.json"
// without them.
std::string RemoteFolder::addressOf(const std::string& uri) const {
    std::string address = url_ + (options_.formatUri ? options_.formatUri(*this, uri) : uri) + options_.suffix;
    return options_.formatUrl ? options_.formatUrl(*this, address) : address;
}

bool RemoteFolder::isLoading(const std::string& uri) const {
    return isLoadingAddress(addressOf(uri));
}

Promise<Asset> RemoteFolder::load(const std::string& uri, const std::string& ext) {
    return loadAddress(addressOf(uri), ext);
}

Promise<Asset> RemoteFolder::loadAddress(const std::string& address, const std::string& ext) {
    if (queue_->disposed())
        throw std::logic_error("load: the folder is disposed");
    // A second request joins the running one whatever ext it passes; the first request's extension
    // decides the format.
    if (auto found = pending_.find(address); found != pending_.end())
        return found->second.deferred.promise();

    const std::string extension = ext.empty() ? getExtension(address) : getExtension("." + ext);
    std::shared_ptr<const AssetFormat> format = formatFor(extension);
    if (!format->loadable()) {
        log().warn("createLoader: refused", address, extension);
        return Promise<Asset>::rejectedWith(Err(Err::INVALID_DATA, address));
    }

    LoaderItem::Settings settings{address, extension, std::nullopt};
    // The queue retries at the alternate address, so naming the same address there means one more
    // attempt at it.
    if (options_.retry)
        settings.alternateUrl = address;
    LoaderQueue::ItemPtr item;
    // A format that throws and one that returns no item end alike, before anything is entered in
    // pending_.
    try {
        item = format->create(address, std::move(settings));
        if (!item)
            throw std::runtime_error("no loader item");
    } catch (const std::exception& error) {
        log().error("createLoader: failed", address, extension, error.what());
        return Promise<Asset>::rejectedWith(Err(Err::LOAD_FILE_FAILED, address));
    }

    // The entry must be complete before the append, because the queue's reports are matched to it
    // by the item's name.
    Pending& pending = pending_[address];
    pending.item = item;
    pending.format = std::move(format);
    pending.extension = extension;
    Promise<Asset> promise = pending.deferred.promise();
    // The time runs from here, so waiting for a free connection counts towards it. A later
    // setTimeout does not change loads already queued.
    if (timeout_ > 0) {
        pending.timer = loop_.setTimeout(timeout_, [this, address] { timedOut(address); });
    }
    queue_->append(std::move(item));
    return promise;
}

void RemoteFolder::timedOut(const std::string& address) {
    auto found = pending_.find(address);
    if (found == pending_.end())
        return;
    // This timer has fired, so fail must not clear it again.
    found->second.timer = 0;
    log().info("timedOut:", address);
    // The queue makes no callback for a cancelled item, so the entry is failed here.
    queue_->cancel(found->second.item);
    fail(found);
}

void RemoteFolder::onChildComplete(const LoaderQueue::ItemPtr& item) {
    auto found = pending_.find(item->name());
    // The item is compared too, not just its name: a report from an earlier item must not settle a
    // newer load of the same address.
    if (found == pending_.end() || found->second.item != item) {
        log().error("onChildComplete: no deferred for ", item->name());
        return;
    }
    // The queue reports a 403 as an answer, not as a failure, so it is turned into one here.
    if (item->status() == 403) {
        log().info("onChildComplete: HTTP 403, failing");
        fail(found);
        return;
    }
    Pending pending = std::move(found->second);
    pending_.erase(found);
    stopTimer(pending);
    Asset content;
    try {
        content = pending.format->process(*item);
    } catch (const std::exception& error) {
        log().error("getLoaderContent: error processing content", item->name(), pending.extension, error.what());
        // An exception ends in the same rejection as a format that returns no content.
        content = Asset();
    }
    if (content.isNone()) {
        log().error("onChildComplete: content is null", item->name());
        pending.deferred.reject(Err(Err::INVALID_DATA, item->name()));
        return;
    }
    pending.deferred.resolve(std::move(content));
}

void RemoteFolder::onChildFail(const LoaderQueue::ItemPtr& item) {
    auto found = pending_.find(item->name());
    if (found == pending_.end() || found->second.item != item) {
        log().error("onChildFail: no deferred for ", item->name());
        return;
    }
    fail(found);
}

void RemoteFolder::fail(PendingMap::iterator found) {
    // Copied because the erase below destroys the key that the rejection still needs.
    const std::string address = found->first;
    log().warn("onChildFail:", address, found->second.item->errorText());
    Pending pending = std::move(found->second);
    pending_.erase(found);
    stopTimer(pending);
    pending.deferred.reject(Err(Err::LOAD_FILE_FAILED, address));
}

void RemoteFolder::cancel(const std::string& uri) {
    cancelAddress(addressOf(uri));
}

void RemoteFolder::cancelAddress(const std::string& address) {
    log().debug("cancel:", address);
    auto found = pending_.find(address);
    if (found == pending_.end())
        return;
    log().info("cancel:", address);
    Pending pending = std::move(found->second);
    pending_.erase(found);
    stopTimer(pending);
    // This brings no callback, so the promise has to be rejected here.
    queue_->cancel(pending.item);
    pending.deferred.reject(std::string(Err::CANCELLED));
}

void RemoteFolder::dispose() {
    for (auto& [address, pending] : pending_)
        stopTimer(pending);
    pending_.clear();
    queue_->dispose();
}

void RemoteFolder::stopTimer(Pending& pending) {
    // Zero means no timer is set, so a second call does nothing.
    if (pending.timer != 0) {
        loop_.clearTimer(pending.timer);
        pending.timer = 0;
    }
}

} // namespace orvane
