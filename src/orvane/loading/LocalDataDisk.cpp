/*
 * Keeps one data record in two places, the base class's shared record and a JSON file in app
 * storage, and marks both with a generation number so that a load can tell which is newer. Loading
 * reads the file through a RemoteFolder, compares the two generations and goes on counting from
 * the winner's. Saving raises the number first and then writes both copies with it. Asynchronous
 * file writes wait in fileWrites_ with their text already made, until a timer, the destructor or a
 * clear settles them. A save made before the load would count from 0 and could lose to an older
 * copy.
 */
#include "orvane/loading/LocalDataDisk.h"

#include <exception>
#include <stdexcept>
#include <tuple>

namespace orvane {

namespace {

Log& ownLog() {
    static Log& log = Log::use(LogClass("orvane.utils.LocalDataDisk"));
    return log;
}

// The generation a copy holds: a whole number from 0 up under "__id__".
std::optional<std::uint64_t> generationOf(const Value& copy) {
    // The JSON library keeps signed and unsigned integers as separate kinds, so both are tested: 7
    // parsed from text is unsigned, an int 7 assigned in code is signed. A value of -1, 2.5 or "7"
    // counts as no generation.
    auto found = copy.find(LocalDataDisk::ID_KEY);
    if (found == copy.end())
        return std::nullopt;
    if (found->is_number_unsigned())
        return found->get<std::uint64_t>();
    if (found->is_number_integer() && found->get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(found->get<std::int64_t>());
    return std::nullopt;
}

} // namespace

// Both parameters are moved from here, so the file name is built from appId_ and this->name();
// appId_ must stay declared before file_. App id "game" and name "save" give "game.save.json".
LocalDataDisk::LocalDataDisk(std::string name, std::string appId, std::shared_ptr<rt::SharedRecordStore> store)
    : LocalData(std::move(name), std::move(store), ownLog()), appId_(std::move(appId)),
      file_(appId_ + "." + this->name() + ".json"), folder_(std::make_shared<RemoteFolder>()) {
    // Without a store storage_ stays empty: load then sees no file and writeFile throws.
    if (this->store())
        storage_ = this->store()->storage();
}

LocalDataDisk::~LocalDataDisk() {
    // In key order, so the last asked-for text is the one left on disk.
    for (auto& [key, write] : fileWrites_) {
        // The timer's callback holds a bare this, so it must not fire after the destructor.
        loop().clearTimer(write.timer);
        // An exception must not leave a destructor, so a failed write ends as a rejected promise.
        try {
            writeFile(write.text);
            write.done.resolve(true);
        } catch (const std::exception& error) {
            log().error("save: async file write failed", file_, error.what());
            write.done.reject(Reason::fromCurrentException());
        }
    }
    fileWrites_.clear();
    // Here, while the generation is still stamped on the shared record.
    flushPendingSave();
}

// The destructor flushes the pending save itself because, once it has ended, a virtual call no
// longer reaches this override.
void LocalDataDisk::stampShared(Value& record) const {
    record[ID_KEY] = id_;
}

// Puts the generation into the live data just long enough to write the text, and takes it out
// again on success and on an exception alike. With id_ 3 and a member a, the text holds both while
// memory is left with a alone. An array or null is refused, since it has no place for the key.
std::string LocalDataDisk::mirrorText() {
    Value& data = *data_;
    if (!data.is_object())
        throw std::runtime_error("the data of " + name() + " is not an object");
    data[ID_KEY] = id_;
    try {
        std::string text = data.dump();
        data.erase(ID_KEY);
        return text;
    } catch (...) {
        data.erase(ID_KEY);
        throw;
    }
}

void LocalDataDisk::writeFile(const std::string& text) const {
    if (!storage_)
        throw std::runtime_error("no app storage for " + file_);
    storage_->write(file_, text);
}

Promise<std::shared_ptr<Value>> LocalDataDisk::load() {
    log().info("load:", name());
    Promise<Value> fileCopy;
    bool exists = false;
    // A failing check counts as a missing file, so the shared copy can still be loaded.
    try {
        exists = storage_ && storage_->exists(file_);
    } catch (const std::exception& error) {
        log().warn("load: failed", file_, error.what());
    }
    if (exists) {
        std::weak_ptr<void> life = lifeToken();
        // A file that cannot be read or parsed becomes an empty object, which can never win below.
        fileCopy = folder_->load(storage_->pathOf(file_).string(), "json")
                       .then([](const Asset& content) { return content.value(); },
                             [this, life](const Reason& reason) {
                                 if (!life.expired())
                                     log().warn("load: failed", file_, reason.toString());
                                 return Value::object();
                             });
    } else {
        log().debug("load: file does not exist yet");
        fileCopy = Promise<Value>::resolvedWith(Value::object());
    }
    std::weak_ptr<void> life = lifeToken();
    return fileCopy.then([this, life](const Value& file) -> std::shared_ptr<Value> {
        // The object was destroyed while the file was being read, so no member may be touched.
        if (life.expired())
            return nullptr;
        // This refers to the live data, so both generations are read out before the file's content
        // can overwrite it.
        const Value& shared = *data_;
        const bool fileHasMembers = file.is_object() && !file.empty();
        const std::optional<std::uint64_t> fileId = fileHasMembers ? generationOf(file) : std::nullopt;
        const std::optional<std::uint64_t> sharedId = shared.is_object() ? generationOf(shared) : std::nullopt;
        const bool sharedHasMembers = shared.is_object() && !shared.empty();
        // File 5 against shared 4 takes the file; 5 against 5 keeps the shared copy. A file
        // without a generation wins only when the shared copy is empty.
        const bool fileWins = fileHasMembers && (!sharedHasMembers || (fileId && sharedId && *fileId > *sharedId));
        if (fileWins) {
            log().info("load: backing up from file");
            *data_ = file;
            // Set before the shared record is written, because stampShared reads it.
            id_ = fileId.value_or(0);
            data_->erase(ID_KEY);
            writeShared();
        } else {
            id_ = sharedId.value_or(0);
            if (data_->is_object())
                data_->erase(ID_KEY);
        }
        return data_;
    });
}

Promise<bool> LocalDataDisk::save(bool async) {
    // Raised before either write, so both copies carry the same number.
    ++id_;
    if (!async) {
        // The shared record is written even if the file write then fails; its result matters only
        // when the file succeeds.
        const bool sharedWritten = writeShared();
        try {
            writeFile(mirrorText());
        } catch (const std::exception& error) {
            log().error("save: sync file write failed", file_, error.what());
            return Promise<bool>::rejectedWith(Reason::fromCurrentException());
        }
        log().debug("save: sync success");
        return Promise<bool>::resolvedWith(sharedWritten);
    }

    Promise<bool> fileWritten;
    try {
        const std::uint64_t key = nextWrite_++;
        FileWrite& write = fileWrites_[key];
        try {
            // The text is made now, so changes to the data after this call do not slip into this
            // write.
            write.text = mirrorText();
        } catch (...) {
            // Without this an entry with no text would stay behind, and the destructor would write
            // it over the file.
            fileWrites_.erase(key);
            throw;
        }
        fileWritten = write.done.promise();
        write.timer = loop().setTimeout(0, [this, key] { runFileWrite(key); });
    } catch (const std::exception& error) {
        log().error("save: async file write failed", file_, error.what());
        fileWritten = Promise<bool>::rejectedWith(Reason::fromCurrentException());
    }
    // Started even when the file part has already failed, so the shared copy still gets the new
    // generation.
    Promise<bool> sharedWritten = LocalData::save(true);
    return Promise<>::all(fileWritten, sharedWritten).then([](const std::tuple<bool, bool>&) { return true; });
}

void LocalDataDisk::runFileWrite(std::uint64_t key) {
    auto found = fileWrites_.find(key);
    if (found == fileWrites_.end())
        return;
    // Taken out of the map before writing, so the write is no longer listed as pending when its
    // promise settles.
    FileWrite write = std::move(found->second);
    fileWrites_.erase(found);
    try {
        writeFile(write.text);
    } catch (const std::exception& error) {
        log().error("save: async file write failed", file_, error.what());
        write.done.reject(Reason::fromCurrentException());
        return;
    }
    log().debug("save: async success");
    write.done.resolve(true);
}

void LocalDataDisk::clear() {
    LocalData::clear();
    // A write asked for before the clear must not bring the old data back.
    for (auto& [key, write] : fileWrites_) {
        loop().clearTimer(write.timer);
        // Nothing is written, but a caller waiting on this save still gets an answer.
        write.done.resolve(true);
    }
    fileWrites_.clear();
    try {
        if (storage_ && storage_->exists(file_))
            storage_->remove(file_);
    } catch (const std::exception& error) {
        log().error("clear: failed", file_, error.what());
    }
}

} // namespace orvane
