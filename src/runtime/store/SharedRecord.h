// One named record of the shared-record store: a JSON object kept in memory, written on flush
// to its own file in app storage, atomically.
#pragma once

#include "runtime/store/AppStorage.h"

#include <nlohmann/json.hpp>

#include <string>

namespace rt {

class SharedRecord {
public:
    SharedRecord(AppStorage storage, std::string name, std::string fileName, nlohmann::ordered_json data);

    const std::string& name() const { return name_; }
    const std::string& fileName() const { return fileName_; }

    // The live data, always an object unless a caller replaced it.
    nlohmann::ordered_json& data() { return data_; }
    const nlohmann::ordered_json& data() const { return data_; }

    // Writes the data now. Throws StorageError (Invalid when the data is not an object or holds text
    // that is not UTF-8, Io when the write fails); the copy on disk is then unchanged.
    void flush();
    // Empties the data and deletes the file.
    void clear();

private:
    AppStorage storage_;
    std::string name_;
    std::string fileName_;
    nlohmann::ordered_json data_;
};

} // namespace rt
