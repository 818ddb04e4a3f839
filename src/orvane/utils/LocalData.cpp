/*
 * Holds a JSON object in memory and copies it to a shared record on saving. The constructor opens
 * the record and takes over its contents. A save writes at once or starts a timer whose promise
 * later callers share; both ways end in writeShared, which cancels the timer, flushes the record
 * and settles that promise. When opening fails, shared_ stays empty and writes fail until
 * keepBroken has opened the record anew.
 */
#include "orvane/utils/LocalData.h"

#include "runtime/store/StorageError.h"

#include <exception>
#include <stdexcept>

namespace orvane {

namespace {

Log& ownLog() {
    static Log& log = Log::use(LogClass("orvane.utils.LocalData"));
    return log;
}

std::shared_ptr<rt::SharedRecordStore>& defaultStore() {
    static std::shared_ptr<rt::SharedRecordStore> store;
    return store;
}

} // namespace

// Affects only records constructed afterwards; existing ones hold the store they were given.
void LocalData::setSharedStore(std::shared_ptr<rt::SharedRecordStore> store) {
    defaultStore() = std::move(store);
}

std::shared_ptr<rt::SharedRecordStore> LocalData::sharedStore() {
    return defaultStore();
}

LocalData::LocalData(std::string name, std::shared_ptr<rt::SharedRecordStore> store)
    : LocalData(std::move(name), std::move(store), ownLog()) {}

LocalData::LocalData(std::string name, std::shared_ptr<rt::SharedRecordStore> store, Log& log)
    : name_(std::move(name)), store_(std::move(store)), log_(&log), loop_(&rt::Loop::current()) {
    try {
        if (!store_)
            throw std::runtime_error("no shared-record store");
        shared_ = store_->open(name_);
        // Stored contents that are not an object are passed over, so the data stays an empty
        // object.
        if (shared_->data().is_object())
            *data_ = shared_->data();
    } catch (const rt::StorageError& error) {
        shared_.reset();
        // Only this code lets keepBroken act; after other failures it returns no names.
        broken_ = error.code() == rt::StorageError::Code::Broken;
        log_->error("couldn't load sharedObject", name_, error.what());
    } catch (const std::exception& error) {
        shared_.reset();
        log_->error("couldn't load sharedObject", name_, error.what());
    }
}

// The timer callback holds a bare `this`, so the pending save must be written and its timer
// cancelled here. An override of stampShared is no longer reached at this point; a subclass that
// has one must flush in its own destructor.
LocalData::~LocalData() {
    flushPendingSave();
}

Promise<std::shared_ptr<Value>> LocalData::load() {
    return Promise<std::shared_ptr<Value>>::resolvedWith(data_);
}

Promise<bool> LocalData::save(bool async) {
    if (!async) {
        const bool written = writeShared();
        return Promise<bool>::resolvedWith(written);
    }
    // Later calls join without restarting the timer: saves at 0, 4 and 9 ms are written once,
    // about 10 ms after the first.
    if (!deferred_) {
        deferred_.emplace();
        saveTimeout_ = loop_->setTimeout(SAVE_DELAY, [this] {
            // The timer has already fired, so its id is dropped before writeShared would try to
            // clear it.
            saveTimeout_ = 0;
            writeShared();
        });
    }
    return deferred_->promise();
}

bool LocalData::writeShared() {
    if (saveTimeout_ != 0) {
        loop_->clearTimer(saveTimeout_);
        saveTimeout_ = 0;
    }
    std::optional<Deferred<bool>> pending = std::move(deferred_);
    // A moved-from optional still counts as filled. Emptying it before settling lets a later save
    // start a fresh promise and timer.
    deferred_.reset();
    try {
        if (!shared_)
            throw std::runtime_error("no shared record " + name_);
        if (!data_->is_object())
            throw std::runtime_error("the data of " + name_ + " is not an object");
        Value& record = shared_->data();
        record = *data_;
        // Stamps go on the record's copy, so they never show up in the live data.
        stampShared(record);
        shared_->flush();
    } catch (const std::exception& error) {
        log_->error("save: failed", name_, error.what());
        if (pending)
            pending->reject(Reason::fromCurrentException());
        return false;
    }
    if (pending)
        pending->resolve(true);
    return true;
}

void LocalData::flushPendingSave() {
    if (deferred_)
        writeShared();
}

void LocalData::stampShared(Value&) const {}

std::vector<std::string> LocalData::keepBroken() {
    if (!broken_ || !store_)
        return {};
    try {
        std::string kept = store_->keepBroken(name_);
        broken_ = false;
        // The fresh record's contents are not copied into the data; the next save overwrites them.
        shared_ = store_->open(name_);
        return {std::move(kept)};
    } catch (const std::exception& error) {
        log_->error("keepBroken: failed", name_, error.what());
        return {};
    }
}

// Memory is emptied first, so the data is empty even when the store fails.
void LocalData::clear() {
    data_ = std::make_shared<Value>(Value::object());
    try {
        if (shared_)
            shared_->clear();
    } catch (const std::exception& error) {
        log_->error("clear: failed", name_, error.what());
    }
}

} // namespace orvane
