// A local data record mirrored to its own JSON file in app storage, with a generation counter
// "__id__" in both copies that decides, on load, which copy is newer after a crash or a lost store.
#pragma once

#include "orvane/loading/RemoteFolder.h"
#include "orvane/utils/LocalData.h"
#include "runtime/store/AppStorage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orvane {

class LocalDataDisk : public LocalData {
public:
    static constexpr const char* ID_KEY = "__id__";

    // The mirror is the file appId + "." + name + ".json" in the store's app storage.
    LocalDataDisk(std::string name, std::string appId, std::shared_ptr<rt::SharedRecordStore> store = sharedStore());
    // Pending writes are made now.
    ~LocalDataDisk() override;

    const std::string& appId() const { return appId_; }
    const std::string& fileName() const { return file_; }
    // The generation of the copy in memory.
    std::uint64_t generation() const { return id_; }

    // Chooses the newer of the mirror file and the shared copy (restoring the shared record from
    // the file when the file wins); must come before the first save. The data never holds "__id__".
    Promise<std::shared_ptr<Value>> load() override;
    // Raises the generation and writes both copies. Asynchronous: the file now from the loop, the
    // shared record coalesced; fulfilled with true when both are written, rejected with the first
    // error. Synchronous: both now; rejected when the file write failed, else true, or false when the
    // shared write failed.
    Promise<bool> save(bool async = true) override;
    // Also deletes the mirror file; file writes still pending are dropped.
    void clear() override;

protected:
    void stampShared(Value& record) const override;

private:
    struct FileWrite {
        rt::TimerId timer = 0;
        std::string text;
        Deferred<bool> done;
    };

    // The data's JSON text with the generation; throws when the data cannot be written.
    std::string mirrorText();
    void writeFile(const std::string& text) const;
    void runFileWrite(std::uint64_t key);

    std::string appId_;
    std::string file_;
    std::optional<rt::AppStorage> storage_;
    std::shared_ptr<RemoteFolder> folder_;
    std::uint64_t id_ = 0;
    std::map<std::uint64_t, FileWrite> fileWrites_;
    std::uint64_t nextWrite_ = 1;
};

} // namespace orvane
