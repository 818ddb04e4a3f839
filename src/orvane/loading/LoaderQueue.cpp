/*
 * Runs items through a limited number of concurrent fetches and reports how each one ended. append
 * and start call pump, which moves items from waiting_ to loading_ and begins them; the HTTP
 * answer or a timer then leads to finish, or to attemptFailed, which may begin the item once more.
 * finish frees the slot and pumps again, so the queue keeps itself going. cancel and dispose end
 * items without calling the completion or failure callback.
 */
#include "orvane/loading/LoaderQueue.h"

#include "orvane/loading/AssetFolder.h"
#include "runtime/net/UrlPrefix.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace orvane {

// At least one connection is enforced, since with a limit of 0 pump would never start anything.
// Without autoLoad, items wait until start.
LoaderQueue::LoaderQueue(std::string name, unsigned maxConnections, bool autoLoad, rt::Loop& loop)
    : name_(std::move(name)), maxConnections_(std::max(1u, maxConnections)), started_(autoLoad), loop_(loop),
      client_(loop) {}

LoaderQueue::~LoaderQueue() {
    dispose();
}

bool LoaderQueue::isHttpAddress(std::string_view address) {
    return rt::startsWithNoCase(address, "http://") || rt::startsWithNoCase(address, "https://");
}

void LoaderQueue::append(ItemPtr item) {
    if (disposed_)
        throw std::logic_error("append: the queue " + name_ + " is disposed");
    if (!item)
        throw std::logic_error("append: no item");
    item->state_ = LoaderItem::State::WAITING;
    waiting_.push_back(std::move(item));
    pump();
}

void LoaderQueue::start() {
    started_ = true;
    pump();
}

void LoaderQueue::pump() {
    while (started_ && !disposed_ && loading_.size() < maxConnections_ && !waiting_.empty()) {
        ItemPtr item = std::move(waiting_.front());
        waiting_.pop_front();
        // The item enters loading_ before it begins, so it holds its slot and cancel can find it
        // there.
        loading_.push_back(item);
        begin(item);
    }
}

// Serves both the first attempt and the retry, so results of an earlier attempt are cleared here.
// A retried item has stayed in loading_ and keeps its slot.
void LoaderQueue::begin(const ItemPtr& item) {
    item->state_ = LoaderItem::State::LOADING;
    item->status_ = 0;
    item->content_.clear();
    item->errorText_.clear();
    if (item->isHttp()) {
        item->request_ = client_.send(rt::HttpRequest::get(item->url_),
                                      [this, item](rt::HttpResponse response) { answered(item, std::move(response)); });
    } else {
        // Files are read from the loop too, so an item never ends inside append.
        item->readTimer_ = loop_.setTimeout(0, [this, item] {
            // The timer has fired, so its id is cleared before reading; stop would otherwise try
            // to clear a timer that is over.
            item->readTimer_ = 0;
            readFile(item);
        });
    }
}

void LoaderQueue::readFile(const ItemPtr& item) {
    std::filesystem::path path(item->url_);
    if (path.is_relative())
        path = AssetFolder::applicationDirectory() / path;
    std::error_code error;
    // The error_code overload reports trouble as false instead of throwing; a directory also ends
    // here.
    if (!std::filesystem::is_regular_file(path, error)) {
        item->errorText_ = "no such file: " + item->url_;
        attemptFailed(item, false);
        return;
    }
    // Opening at the end makes tellg give the size. An empty file has size 0 and completes with
    // empty content.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes;
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size >= 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(bytes.data(), size);
    }
    // A read that comes up short sets the stream's fail bit, so a file that shrank meanwhile fails
    // rather than completing with padding.
    if (size < 0 || !in) {
        item->errorText_ = "unreadable file: " + item->url_;
        attemptFailed(item, false);
        return;
    }
    item->content_ = std::move(bytes);
    finish(item, LoaderItem::State::COMPLETE);
}

void LoaderQueue::answered(const ItemPtr& item, rt::HttpResponse response) {
    item->request_ = 0;
    if (!response.transportOk()) {
        item->errorText_ = std::string(rt::httpErrorName(response.error)) + ": " + response.errorText;
        // Certificate and TLS errors are reported through onScriptAccessDenied, other transport
        // errors through onIOError; both kinds can still be retried.
        attemptFailed(item, response.error == rt::HttpError::Certificate || response.error == rt::HttpError::Tls);
        return;
    }
    item->status_ = response.status;
    // A 403 is an answer the folder fails itself; trying again would not change it.
    if (response.success() || response.status == 403) {
        // An item answered with 403 ends as COMPLETE too, so a completion handler has to look at
        // status() to tell it apart.
        item->content_ = std::move(response.body);
        finish(item, LoaderItem::State::COMPLETE);
        return;
    }
    item->errorText_ = "HTTP " + std::to_string(response.status);
    attemptFailed(item, false);
}

void LoaderQueue::attemptFailed(const ItemPtr& item, bool securityRefusal) {
    // The callback is copied because its handler may dispose the queue, which resets callbacks_
    // while the function is still running.
    NoteCallback note = securityRefusal ? callbacks_.onScriptAccessDenied : callbacks_.onIOError;
    if (note)
        note(item, item->errorText_);
    if (disposed_ || item->state_ != LoaderItem::State::LOADING)
        return; // the note's handler stopped it
    // The retried_ flag limits an item to two attempts. The note above is sent for each failed
    // attempt, whereas onChildFail comes only after the last one.
    if (item->settings_.alternateUrl && !item->retried_) {
        item->retried_ = true;
        item->url_ = *item->settings_.alternateUrl;
        begin(item);
        return;
    }
    finish(item, LoaderItem::State::FAILED);
}

void LoaderQueue::finish(const ItemPtr& item, LoaderItem::State state) {
    item->state_ = state;
    // The item leaves loading_ before pump runs, or its slot would still count as taken. Pumping
    // before the callback lets the next item start without waiting for the handler.
    std::erase(loading_, item);
    pump();
    // Copied for the same reason as the note callback: the handler may dispose the queue.
    ItemCallback callback = state == LoaderItem::State::COMPLETE ? callbacks_.onChildComplete : callbacks_.onChildFail;
    if (callback)
        callback(item);
}

void LoaderQueue::stop(LoaderItem& item) {
    if (item.request_ != 0) {
        client_.cancel(item.request_);
        item.request_ = 0;
    }
    if (item.readTimer_ != 0) {
        loop_.clearTimer(item.readTimer_);
        item.readTimer_ = 0;
    }
}

// Returns false for a null item and for one this queue no longer holds, such as a finished one.
// Only a loading item has a request or timer to stop.
bool LoaderQueue::cancel(const ItemPtr& item) {
    if (!item)
        return false;
    auto waiting = std::find(waiting_.begin(), waiting_.end(), item);
    if (waiting != waiting_.end()) {
        waiting_.erase(waiting);
    } else {
        auto loading = std::find(loading_.begin(), loading_.end(), item);
        if (loading == loading_.end())
            return false;
        loading_.erase(loading);
        stop(*item);
    }
    item->state_ = LoaderItem::State::CANCELLED;
    pump();
    return true;
}

void LoaderQueue::dispose() {
    if (disposed_)
        return;
    // Set first, so that append throws and pump does nothing from here on; a second dispose
    // returns at the top.
    disposed_ = true;
    for (const ItemPtr& item : loading_) {
        stop(*item);
        item->state_ = LoaderItem::State::CANCELLED;
    }
    for (const ItemPtr& item : waiting_)
        item->state_ = LoaderItem::State::CANCELLED;
    loading_.clear();
    waiting_.clear();
    callbacks_ = {};
}

} // namespace orvane
