// Named records of plain data (each a JSON object) kept in memory and flushed on demand, one JSON
// file per record in a folder of app storage. A broken file is reported and never overwritten by a read.
#pragma once

#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecord.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace rt {

class SharedRecordStore {
public:
    // Arrays and objects inside each other in a record file, and members of one object; a file
    // past either is Broken.
    static constexpr std::size_t maxDepth = 64;
    static constexpr std::size_t maxMembers = 10000;

    // Removes the temporary files that interrupted writes left in the folder.
    explicit SharedRecordStore(AppStorage storage, std::string folder = "shared");

    // The record of that name, read from its file on first use (an empty object when there is none);
    // the same object for every later call. Throws StorageError: BadName for a name that is not one
    // plain file name, Broken when the file is not a JSON object (the file is kept), Io when unreadable.
    std::shared_ptr<SharedRecord> open(const std::string& name);
    // Writes every open record; rethrows the first failure after trying them all.
    void flushAll();

    const AppStorage& storage() const { return storage_; }
    const std::string& folder() const { return folder_; }

private:
    AppStorage storage_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<SharedRecord>> records_;
};

} // namespace rt
