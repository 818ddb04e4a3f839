// The loading platform of the asset folders: a queue of loader items that fetches at most
// maxConnections at once in order of arrival, over HTTP or from files, retries a failed item once
// at its alternate address, and reports each item's end through callbacks, always from the loop.
#pragma once

#include "orvane/loading/LoaderItem.h"
#include "runtime/loop/Loop.h"
#include "runtime/net/HttpClient.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class LoaderQueue {
public:
    using ItemPtr = std::shared_ptr<LoaderItem>;
    using ItemCallback = std::function<void(const ItemPtr&)>;
    using NoteCallback = std::function<void(const ItemPtr&, const std::string&)>;

    struct Callbacks {
        // An answer arrived: a 2xx status or a file's bytes, or a 403 (which is never retried).
        ItemCallback onChildComplete;
        // No usable answer, after the retry.
        ItemCallback onChildFail;
        // Notes on a failed attempt, before any retry: a refused certificate, else an input-output error.
        NoteCallback onScriptAccessDenied;
        NoteCallback onIOError;
    };

    LoaderQueue(std::string name, unsigned maxConnections, bool autoLoad, rt::Loop& loop = rt::Loop::current());
    // Stops every fetch; no callback runs any more.
    ~LoaderQueue();
    LoaderQueue(const LoaderQueue&) = delete;
    LoaderQueue& operator=(const LoaderQueue&) = delete;

    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

    // Queues the item; with autoLoad it starts as soon as a connection is free.
    void append(ItemPtr item);
    // Lets waiting items start (a queue made without autoLoad waits for this).
    void start();
    // Stops a waiting or loading item without a callback; false when it is not in the queue.
    bool cancel(const ItemPtr& item);
    // Stops everything and drops every item; the queue takes no more.
    void dispose();

    const std::string& name() const { return name_; }
    std::size_t loadingCount() const { return loading_.size(); }
    std::size_t waitingCount() const { return waiting_.size(); }
    bool disposed() const { return disposed_; }

    // An address starting with "http://" or "https://" (any case); anything else is a file path,
    // read relative to the application's folder unless absolute.
    static bool isHttpAddress(std::string_view address);

private:
    void pump();
    void begin(const ItemPtr& item);
    void readFile(const ItemPtr& item);
    void answered(const ItemPtr& item, rt::HttpResponse response);
    void attemptFailed(const ItemPtr& item, bool securityRefusal);
    void finish(const ItemPtr& item, LoaderItem::State state);
    void stop(LoaderItem& item);

    std::string name_;
    unsigned maxConnections_;
    bool started_;
    bool disposed_ = false;
    rt::Loop& loop_;
    rt::HttpClient client_;
    Callbacks callbacks_;
    std::deque<ItemPtr> waiting_;
    std::vector<ItemPtr> loading_;
};

} // namespace orvane
