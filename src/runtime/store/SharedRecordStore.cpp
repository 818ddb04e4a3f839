/*
 * Opens records by name, reading each from its JSON file once and handing out the same shared
 * object afterwards. The records map keeps each opened record alive, so changes stay in memory
 * until flushAll or the record's own flush writes them.
 */
#include "runtime/store/SharedRecordStore.h"

#include "runtime/store/JsonText.h"

#include <exception>

namespace rt {

SharedRecordStore::SharedRecordStore(AppStorage storage, std::string folder)
    : storage_(std::move(storage)), folder_(std::move(folder)) {
    // The folder name is checked before the cleanup deletes anything under it.
    AppStorage::checkName(folder_);
    storage_.removeTemporaries(folder_);
}

std::shared_ptr<SharedRecord> SharedRecordStore::open(const std::string& name) {
    if (auto it = records_.find(name); it != records_.end())
        return it->second;
    if (name.find('/') != std::string::npos) {
        throw StorageError(StorageError::Code::BadName, "open: record name \"" + name + "\" holds a \"/\"");
    }
    AppStorage::checkName(name);
    std::string fileName = folder_ + "/" + name + ".json";

    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // Without a file the record starts as an empty object, and nothing is written until a flush.
    if (auto text = storage_.read(fileName)) {
        auto broken = [&](const std::string& why) {
            return StorageError(StorageError::Code::Broken,
                                "open: record \"" + name + "\" is broken (" + fileName + " kept): " + why);
        };
        try {
            data = JsonText::parse(*text, maxDepth, maxMembers);
        } catch (const nlohmann::ordered_json::parse_error& e) {
            throw broken(e.what());
        }
        if (!data.is_object())
            throw broken("not a JSON object");
    }
    // The record enters the map only after its file was read and parsed, so a broken file throws
    // again at the next open instead of leaving an empty record that a flush would write over it.
    auto record = std::make_shared<SharedRecord>(storage_, name, std::move(fileName), std::move(data));
    records_.emplace(name, record);
    return record;
}

void SharedRecordStore::flushAll() {
    // One record failing does not keep the others from being written.
    std::exception_ptr first;
    for (auto& [name, record] : records_) {
        try {
            record->flush();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace rt
