/*
 * Loads a set of configuration files, taking each from the server, from app storage or from the
 * package. load obtains a versions table, loadFiles starts one loadFile per listed path, and a
 * source that fails hands the same Deferred on to loadStored and then to loadPackaged. The
 * callbacks of one load share a LoadState, and finish builds the result when the last file has
 * arrived. The record remembers the build and the versions of the local copies, which decide
 * whether a file is downloaded at all. Downloaded versions enter it only in finish, after their
 * files have been written.
 */
#include "orvane/multiplatform/config/ConfigAPIApp.h"

#include "orvane/communication/Http.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/net/Amf3Encoder.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace orvane {

namespace fs = std::filesystem;

namespace {

// Runs in the constructor's initialiser list, so an address passed as the folder stops
// construction before the record is touched. "http" counts anywhere in the name, so "my-http" is
// refused too.
std::string localFolderName(std::string configFolder) {
    if (configFolder.find("http") != std::string::npos)
        throw std::logic_error("ConfigAPIApp: UPDATE CONFIG CONSTRUCTOR");
    return configFolder;
}

// The child object under key, made an object first when it is anything else.
Value& childObject(Value& node, const std::string& key) {
    // Indexing a number or a text by key would throw, so such a node gives way to an empty object
    // and its old value is lost.
    if (!node.is_object())
        node = Value::object();
    Value& child = node[key];
    if (!child.is_object())
        child = Value::object();
    return child;
}

// "a/b.json" gives "a" and "b.json". The result has at least one element, even for an empty path,
// and setRecordVersion relies on that when it takes the last one.
std::vector<std::string> segmentsOf(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        segments.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return segments;
        start = end + 1;
    }
}

} // namespace

// The state of one call of load, kept alive by its callbacks. contents[i] belongs to paths[i],
// remaining counts the files still to be delivered, and failed makes the callbacks ignore whatever
// arrives after the first rejection.
struct ConfigAPIApp::LoadState {
    Deferred<Value> done;
    Value versions;
    std::vector<std::string> paths;
    std::vector<Value> contents;
    std::size_t remaining = 0;
    bool failed = false;
    // Versions downloaded by this load; they reach the record only when the whole load succeeds.
    std::map<std::string, std::uint32_t> downloaded;
};

ConfigAPIApp::ConfigAPIApp(double build, std::string remoteConfigUrl, std::string configFolder, std::string versionFile,
                           std::string configFile, std::shared_ptr<rt::SharedRecordStore> store)
    : ConfigAPI(localFolderName(std::move(configFolder)), std::move(remoteConfigUrl), std::move(versionFile)),
      build_(build), shared_(RECORD_NAME, store) {
    // Without a store storage_ stays empty. A download then cannot be written, so loadFile drops
    // it and the packaged copy is served.
    if (store)
        storage_ = store->storage();
    // Decided once here and asked by connected, so a refused address turns off the versions
    // request and the file downloads together.
    remoteAllowed_ = isAllowedRemoteUrl(configUrl_);
    // The address itself is a deployment setting and stays out of the log.
    if (configUrl_.empty())
        log().warn("no remote config folder: nothing will be downloaded");
    else if (!remoteAllowed_)
        log().error("remote config folder refused (https, or http on this machine only): nothing will be downloaded");

    // "config.json" becomes "config/config.json", while a name that already contains the folder is
    // kept as it is.
    localConfigUrl_ =
        configFile.find(configFolder_ + "/") != std::string::npos ? configFile : configFolder_ + "/" + configFile;
    // No uri hook is set here, unlike for the remote folder: a local copy lies under its plain
    // path whatever its version, so a newer download overwrites the older copy.
    AssetFolderOptions options;
    options.name = "configLocal";
    localFolder_ = std::make_shared<RemoteFolder>(std::move(options));
    versions_ = Value::object();

    const Value& data = shared_.data();
    const auto recorded = data.find("build");
    // A first start has no recorded build and takes this branch too. clear has to come before the
    // build is written, since it empties the record, and the record is fetched anew afterwards
    // because data and recorded may no longer be valid.
    if (recorded == data.end() || !recorded->is_number() || recorded->get<double>() != build_) {
        clear();
        shared_.data()["build"] = build_;
        shared_.save();
    }

    // Comes after the possible clear, which would delete the folder again. With the default names
    // the directory is "config". A failure is logged and construction goes on.
    const std::size_t slash = localConfigUrl_.rfind('/');
    if (slash != std::string::npos && storage_) {
        const std::string directory = localConfigUrl_.substr(0, slash);
        try {
            if (!fs::is_directory(storage_->pathOf(directory))) {
                log().info("create config directory");
                makeFolder(directory);
            }
        } catch (const std::exception& error) {
            log().error("error create config directory", error.what());
        }
    }
}

ConfigAPIApp::~ConfigAPIApp() = default;

bool ConfigAPIApp::isAllowedRemoteUrl(std::string_view url) {
    return Http::isAllowedUrl(url);
}

std::string ConfigAPIApp::remoteConfigUrl(const rt::Settings& settings) {
    return settings.get(CONFIG_URL_SETTING, "");
}

bool ConfigAPIApp::connected() const {
    if (!remoteAllowed_ || !external() || !external()->network())
        return false;
    // Whatever isConnected throws counts as offline, so a load goes on with local copies. loadFile
    // asks again for each file, so a connection lost after the versions table arrived is noticed.
    try {
        return external()->network()->isConnected();
    } catch (...) {
        log().error("isConnected failed", Log::uncaughtText(std::current_exception()));
        return false;
    }
}

Promise<Value> ConfigAPIApp::load() {
    auto state = std::make_shared<LoadState>();
    Promise<Asset> request;
    if (connected()) {
        // The versions file and the configuration files go through the same folder with different
        // timeouts, so address and timeout are set anew before each request.
        folder_->setUrl(configUrl_);
        folder_->setTimeout(VERSIONS_TIMEOUT);
        request = folder_->load(versionUrl_);
    } else {
        // Being offline is expressed as a rejected request, so it runs through the same failure
        // handler as a failed download.
        request = Promise<Asset>::rejectedWith(std::string(Err::NETWORK_NOT_CONNECTED));
    }
    // Read while the request is in flight.
    loadLocalVersioning();

    // The handlers are attached after loadLocalVersioning because both may use the recorded table,
    // which that call makes an object. Once the token has expired they return without touching
    // this, and the promise of load then stays unsettled.
    std::weak_ptr<void> life = lifeToken();
    request.then(
        [this, life, state](const Asset& asset) {
            if (life.expired())
                return;
            Value table;
            // A file that holds only null makes contentOf throw. table then stays null and fails
            // the object test below, just as an array or a text would.
            try {
                table = contentOf(asset);
            } catch (const std::exception&) {
            }
            if (!table.is_object()) {
                log().error("load: the versions file is not an object, using the recorded table");
                table = shared_.data()["versions"];
            }
            loadFiles(state, std::move(table));
        },
        [this, life, state](const Reason& reason) {
            if (life.expired())
                return;
            log().info("load: no versions file, using the recorded table", reason.message());
            // loadFiles takes its table by value, so it works on a copy and the later moves leave
            // the record's own table intact.
            loadFiles(state, shared_.data()["versions"]);
        });
    return state->done.promise();
}

// Seeds the record with the packaged versions table when it holds none, as after clear. The
// packaged files then count as copies of those versions: one packaged at 5 and listed at 5 is not
// downloaded, one listed at 6 is.
void ConfigAPIApp::loadLocalVersioning() {
    Value& data = shared_.data();
    const auto recorded = data.find("versions");
    if (recorded == data.end() || !recorded->is_object()) {
        // The empty object goes in first, so that a missing or malformed packaged file still
        // leaves something the code below can index.
        data["versions"] = Value::object();
        const std::string name = configFolder_ + "/" + versionUrl_;
        try {
            std::ifstream in(AssetFolder::applicationDirectory() / name, std::ios::binary);
            if (!in)
                throw std::runtime_error("cannot read " + name);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            Value table = JSONUtils::parse(text);
            if (!table.is_object())
                throw std::runtime_error(name + " is not an object");
            data["versions"] = std::move(table);
            shared_.save();
        } catch (const std::exception& error) {
            log().error("loadLocalVersioning error:", error.what());
        }
    }
    Value& versions = data["versions"];
    if (!versions.contains(configFolder_))
        versions[configFolder_] = Value::object();
}

void ConfigAPIApp::loadFiles(const std::shared_ptr<LoadState>& state, Value table) {
    state->versions = std::move(table);
    const auto folder = state->versions.find(configFolder_);
    if (folder != state->versions.end()) {
        // The paths come from the filtered map and not from the table, so a name that setVersions
        // refused reaches neither a request nor the disk.
        setVersions(*folder);
        for (const auto& item : versions_.items())
            state->paths.push_back(item.key());
    }
    // With no files no callback would ever bring remaining to zero, so the load has to be finished
    // here.
    if (state->paths.empty()) {
        finish(state);
        return;
    }
    // Both are set for all files before the first request, so an early answer can neither write
    // outside contents nor finish the load too soon. With three files the count goes 2, 1, 0, and
    // the last answer calls finish.
    state->contents.resize(state->paths.size());
    state->remaining = state->paths.size();
    std::weak_ptr<void> life = lifeToken();
    for (std::size_t i = 0; i < state->paths.size(); ++i) {
        loadFile(state->paths[i], state)
            .then(
                [this, life, state, i](const Value& content) {
                    if (life.expired() || state->failed)
                        return;
                    state->contents[i] = content;
                    if (--state->remaining == 0)
                        finish(state);
                },
                [this, life, state, i](const Reason& reason) {
                    if (life.expired() || state->failed)
                        return;
                    // The first failure settles the load. Other downloads may still write their
                    // copies, but finish is not reached, so their versions stay out of the record.
                    state->failed = true;
                    log().error("load: no copy of", state->paths[i], reason.message());
                    state->done.reject(reason);
                });
    }
}

Promise<Value> ConfigAPIApp::loadFile(const std::string& path, const std::shared_ptr<LoadState>& state) {
    Deferred<Value> done;
    const std::uint32_t listed = listedVersion(path);
    // With 7 recorded, a file listed at 7 is served locally and one listed at 8 is downloaded. A
    // file without a valid version is listed at 0 and so is never downloaded.
    if (!connected() || recordVersion(path) >= listed) {
        loadStored(path, done);
        return done.promise();
    }
    log().info("download:", path, listed);
    folder_->setUrl(configUrl_);
    folder_->setTimeout(FILE_TIMEOUT);
    std::weak_ptr<void> life = lifeToken();
    folder_->load(path, formatOf(path))
        .then(
            [this, life, state, path, listed, done](const Asset& asset) {
                if (life.expired())
                    return;
                Value content;
                // Reading and storing must both succeed. Otherwise the download is dropped and a
                // local copy answers, so the record cannot claim a version that was not written.
                try {
                    content = contentOf(asset);
                    writeStored(path, content);
                } catch (const std::exception& error) {
                    log().error("download: not stored", path, error.what());
                    loadStored(path, done);
                    return;
                }
                // Noted before resolving, because the answer for the last file leads to finish,
                // which copies these versions into the record.
                state->downloaded[path] = listed;
                done.resolve(std::move(content));
            },
            [this, life, path, done](const Reason& reason) {
                if (life.expired())
                    return;
                log().warn("download failed:", path, reason.message());
                loadStored(path, done);
            });
    return done.promise();
}

void ConfigAPIApp::loadStored(const std::string& path, const Deferred<Value>& done) {
    fs::path file;
    try {
        if (storage_ && storage_->exists(storedName(path)))
            file = storage_->pathOf(storedName(path));
    } catch (const std::exception& error) {
        log().warn("stored copy:", path, error.what());
    }
    // An empty path stands for no storage, no stored copy or an error while asking; in each case
    // the packaged copy is next.
    if (file.empty()) {
        loadPackaged(path, done);
        return;
    }
    // localFolder_ is shared by files from different folders, so its address is set right before
    // each load. A copy at "config/a/b.json" is split into a folder ending in "config/a/" and the
    // name "b.json".
    localFolder_->setUrl(file.parent_path().string() + "/");
    std::weak_ptr<void> life = lifeToken();
    localFolder_->load(file.filename().string(), formatOf(path))
        .then(
            [this, life, path, done](const Asset& asset) {
                if (life.expired())
                    return;
                try {
                    done.resolve(contentOf(asset));
                } catch (const std::exception& error) {
                    log().warn("stored copy unreadable:", path, error.what());
                    loadPackaged(path, done);
                }
            },
            [this, life, path, done](const Reason& reason) {
                if (life.expired())
                    return;
                log().warn("stored copy unreadable:", path, reason.message());
                loadPackaged(path, done);
            });
}

void ConfigAPIApp::loadPackaged(const std::string& path, const Deferred<Value>& done) {
    // Relative to the application's folder.
    const std::string address = configFolder_ + "/" + path;
    // A slash is always found, because the folder name and "/" were just put in front.
    const std::size_t slash = address.rfind('/');
    localFolder_->setUrl(address.substr(0, slash + 1));
    // The failure handler below captures only done, so it needs no life check. This is the last
    // source, and its error becomes the error of the file.
    std::weak_ptr<void> life = lifeToken();
    localFolder_->load(address.substr(slash + 1), formatOf(path))
        .then(
            [this, life, path, done](const Asset& asset) {
                if (life.expired())
                    return;
                try {
                    done.resolve(contentOf(asset));
                } catch (const std::exception& error) {
                    log().error("packaged copy unreadable:", path, error.what());
                    done.reject(Err(Err::INVALID_DATA, configFolder_ + "/" + path));
                }
            },
            [done](const Reason& reason) { done.reject(reason); });
}

void ConfigAPIApp::finish(const std::shared_ptr<LoadState>& state) {
    // This changes the record in memory only; the single save below writes the versions and the
    // date together, before the caller hears of the result.
    for (const auto& [path, version] : state->downloaded)
        setRecordVersion(path, version);
    Value result = Value::object();
    for (std::size_t i = 0; i < state->paths.size(); ++i)
        result[resultKey(state->paths[i])] = std::move(state->contents[i]);
    // Set after the files, so the table also wins over a file such as "versions.json", whose key
    // would be the same.
    result["versions"] = std::move(state->versions);
    shared_.data()["lastDate"] = static_cast<std::int64_t>(std::floor(TimeUtils::now()));
    shared_.save();
    state->done.resolve(std::move(result));
}

void ConfigAPIApp::writeStored(const std::string& path, const Value& content) const {
    // loadFile catches this and turns to a local copy.
    if (!storage_)
        throw std::runtime_error("no app storage");
    const std::string format = formatOf(path);
    std::string bytes;
    // The content has already been parsed, so it is encoded again in the format its extension
    // names. loadStored picks the format by the same rule and can therefore read it back.
    if (format == "amf")
        bytes = rt::Amf3Encoder::encode(content);
    else if (format == "json")
        bytes = content.dump();
    else
        bytes = content.get<std::string>(); // a text file is kept as it came
    storage_->write(storedName(path), bytes);
}

// Follows the nested form of the recorded table, unlike the flat versions_: "a/b.json" is looked
// up under "versions", the folder, "a" and then "b.json". A missing step gives 0, so any valid
// listed version above 0 counts as newer.
std::uint32_t ConfigAPIApp::recordVersion(const std::string& path) const {
    const Value* node = &shared_.data();
    std::vector<std::string> keys{"versions", configFolder_};
    for (std::string& segment : segmentsOf(path))
        keys.push_back(std::move(segment));
    for (const std::string& key : keys) {
        if (!node->is_object())
            return 0;
        const auto found = node->find(key);
        if (found == node->end())
            return 0;
        node = &*found;
    }
    return versionOf(*node);
}

void ConfigAPIApp::setRecordVersion(const std::string& path, std::uint32_t version) {
    Value* node = &childObject(childObject(shared_.data(), "versions"), configFolder_);
    std::vector<std::string> segments = segmentsOf(path);
    // Stops before the last segment, which names the file and takes the number. For "a/b.json"
    // only "a" is made an object here.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        node = &childObject(*node, segments[i]);
    (*node)[segments.back()] = version;
}

void ConfigAPIApp::makeFolder(const std::string& name) const {
    // Owner-only, as app storage makes its folders.
    std::vector<fs::path> missing;
    // Climbs until a folder exists, collecting the missing ones from the deepest up. The root is
    // its own parent, which ends the climb if nothing exists.
    for (fs::path folder = storage_->pathOf(name); !fs::is_directory(folder); folder = folder.parent_path()) {
        missing.push_back(folder);
        if (folder == folder.parent_path())
            break;
    }
    // Goes backwards so that each parent exists before its child. The folders are made one at a
    // time because each needs its permissions set, not just the last.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        fs::create_directory(*it);
        fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace);
    }
}

void ConfigAPIApp::clear() {
    if (storage_) {
        try {
            const fs::path folder = storage_->pathOf(configFolder_);
            // symlink_status looks at the link itself, so a link whose target is gone is still
            // found and removed. remove_all deletes a link and not what it points to.
            if (fs::exists(fs::symlink_status(folder)))
                fs::remove_all(folder);
        } catch (const std::exception& error) {
            log().error("clear: the stored copies stay", error.what());
        }
    }
    shared_.clear();
}

void ConfigAPIApp::dispose() {
    // The base disposes only of the remote folder, so the local one has to be dropped here.
    localFolder_->dispose();
    ConfigAPI::dispose();
}

Log& ConfigAPIApp::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.config.ConfigAPIApp"));
    return log;
}

} // namespace orvane
