/*
 * Writes a record's JSON object to its file in app storage and deletes that file when the record
 * is cleared.
 */
#include "runtime/store/SharedRecord.h"

namespace rt {

SharedRecord::SharedRecord(AppStorage storage, std::string name, std::string fileName, nlohmann::ordered_json data)
    : storage_(std::move(storage)), name_(std::move(name)), fileName_(std::move(fileName)), data_(std::move(data)) {}

void SharedRecord::flush() {
    if (!data_.is_object()) {
        throw StorageError(StorageError::Code::Invalid, "flush: record \"" + name_ + "\" is not an object");
    }
    // The whole text is built before storage is touched, so a value that cannot be dumped leaves
    // the file as it was.
    std::string text;
    try {
        text = data_.dump();
    } catch (const nlohmann::ordered_json::type_error& e) {
        throw StorageError(StorageError::Code::Invalid,
                           "flush: record \"" + name_ + "\" cannot be written: " + std::string(e.what()));
    }
    storage_.write(fileName_, text);
}

void SharedRecord::clear() {
    data_ = nlohmann::ordered_json::object();
    storage_.remove(fileName_);
}

} // namespace rt
