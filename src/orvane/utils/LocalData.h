// A named record of key and value pairs that survives between runs, kept in the shared-record store.
// Saves asked for within 10 ms of each other are written once.
#pragma once

#include "orvane/log/Log.h"
#include "orvane/promise/Deferred.h"
#include "orvane/utils/Value.h"
#include "runtime/loop/Loop.h"
#include "runtime/store/SharedRecordStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

class LocalData {
public:
    // Milliseconds that an asynchronous save waits for others to join it.
    static constexpr double SAVE_DELAY = 10;

    // Opens the record of that name in the store and copies its contents. A store that fails (or
    // none) is logged and leaves the data empty and the record unsaved.
    explicit LocalData(std::string name, std::shared_ptr<rt::SharedRecordStore> store = sharedStore());
    // A save still pending is written now.
    virtual ~LocalData();
    LocalData(const LocalData&) = delete;
    LocalData& operator=(const LocalData&) = delete;

    const std::string& name() const { return name_; }
    // The live data, a plain object; change it in place, then save.
    Value& data() { return *data_; }
    const Value& data() const { return *data_; }
    // The live data object itself; clear replaces it, holders of the old one keep the old one.
    const std::shared_ptr<Value>& dataObject() const { return data_; }

    // The live data object, at once.
    virtual Promise<std::shared_ptr<Value>> load();
    // Asynchronous: one promise for every save within SAVE_DELAY, fulfilled with true once written,
    // rejected with the error when the write failed. Synchronous: written now; a promise of true,
    // or of false when the write failed. Failures are logged at error level.
    virtual Promise<bool> save(bool async = true);
    // Empties the data and the stored record; a pending save still writes the empty data.
    virtual void clear();
    // A stored copy that could not be read is left as it is and never written over, so the record
    // does not save. This moves such a copy aside under a name of its own and opens the record afresh,
    // keeping the data in memory, so saves write again. The names the copies are kept under; none when
    // none was broken. Failures are logged.
    virtual std::vector<std::string> keepBroken();

    // The store that records use unless given one (set once by the app at start).
    static void setSharedStore(std::shared_ptr<rt::SharedRecordStore> store);
    static std::shared_ptr<rt::SharedRecordStore> sharedStore();

protected:
    LocalData(std::string name, std::shared_ptr<rt::SharedRecordStore> store, Log& log);

    // Writes the data to the shared record now and settles the pending asynchronous save. False
    // when the write failed.
    bool writeShared();
    // Writes a pending asynchronous save now, if there is one.
    void flushPendingSave();
    // Adds what the stored record holds beyond the data.
    virtual void stampShared(Value& record) const;

    Log& log() const { return *log_; }
    rt::Loop& loop() const { return *loop_; }
    const std::shared_ptr<rt::SharedRecordStore>& store() const { return store_; }
    // Expires with the record, for callbacks that may outlive it.
    std::weak_ptr<void> lifeToken() const { return life_; }

    std::shared_ptr<Value> data_ = std::make_shared<Value>(Value::object());

private:
    std::string name_;
    std::shared_ptr<rt::SharedRecordStore> store_;
    std::shared_ptr<rt::SharedRecord> shared_;
    bool broken_ = false;
    std::optional<Deferred<bool>> deferred_;
    rt::TimerId saveTimeout_ = 0;
    Log* log_;
    rt::Loop* loop_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane
